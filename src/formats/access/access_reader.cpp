#include "formats/access/access_reader.h"

#include "formats/access/table_reader.h"

namespace velumo {
namespace {

class AccessFile : public DatabaseFile {
public:
    AccessFile(const QString& path, const QString& password) : DatabaseFile(path), file_(path, password)
    {
        constexpr int localTable = 1;
        constexpr quint32 systemFlags = 0x80000002;
        jet::TableReader objects(file_, jet::cataloguePage);
        const auto field = [&](QStringView name) {
            const int column = indexOf(objects.columns(), name);
            file_.require(column >= 0);
            return objects.value(column);
        };
        while (objects.advance()) {
            if (field(u"Type").integer() == localTable && (field(u"Flags").integer() & systemFlags) == 0) {
                names_.push_back(field(u"Name").text());
                definitions_.push_back(field(u"Id").integer() & 0xFFFFFF);
            }
        }
    }

    QStringList tables() const override { return names_; }

    bool isCutShort() override { return file_.isCutShort(); }

    std::unique_ptr<RowSource> open(const QString& table) override
    {
        return std::make_unique<jet::TableReader>(file_, definitions_[positionOf(table)]);
    }

private:
    jet::File file_;
    QStringList names_;
    std::vector<jet::PageNumber> definitions_;
};

} // namespace

std::unique_ptr<DatabaseFile> openAccessFile(const QString& path, const QString& password)
{
    return std::make_unique<AccessFile>(path, password);
}

} // namespace velumo
