#include "utilities/file_version.h"

#include "platform/error.h"

#include <QFile>
#include <QtEndian>

#include <optional>

namespace velumo {
namespace {

/// A Portable Executable file. What lies outside it reads as 0, so a damaged one just has no version.
class Executable {
public:
    explicit Executable(const QString& path) : file_(path)
    {
        if (!file_.open(QIODevice::ReadOnly))
            throw FileError(path, file_.errorString());
        header_ = number(0x3C);
    }

    QString version()
    {
        constexpr qint64 fixedInfoOffset = 40; // Behind three words and the key "VS_VERSION_INFO".
        constexpr qint64 fixedInfoSignature = 0xFEEF04BD;
        const std::optional<qint64> resource = versionResource();
        if (!resource || number(*resource + fixedInfoOffset) != fixedInfoSignature)
            return {};
        const qint64 at = *resource + fixedInfoOffset + 8;
        return QString("%1.%2.%3.%4").arg(word(at + 2)).arg(word(at)).arg(word(at + 6)).arg(word(at + 4));
    }

private:
    /// The resources are a tree of three levels: type, name and language.
    std::optional<qint64> versionResource()
    {
        constexpr qint64 versionType = 16;
        const std::optional<qint64> root = resourceRoot();
        if (!root)
            return std::nullopt;
        std::optional<qint64> node = child(*root, versionType);
        for (int level = 0; node && level < 2; ++level)
            node = child(*root + *node, std::nullopt);
        return node ? offsetOf(number(*root + *node)) : std::nullopt;
    }

    std::optional<qint64> resourceRoot()
    {
        constexpr qint64 dosSignature = 0x5A4D;
        constexpr qint64 peSignature = 0x4550;
        constexpr qint64 magicOf64Bits = 0x20B;
        if (word(0) != dosSignature || number(header_) != peSignature)
            return std::nullopt;
        const qint64 directories = optionalHeader() + (word(optionalHeader()) == magicOf64Bits ? 112 : 96);
        return offsetOf(number(directories + 16));
    }

    /// Where the entry with this id, or else the first entry, of a directory leads, counted from the root.
    std::optional<qint64> child(qint64 directory, std::optional<qint64> id)
    {
        constexpr qint64 withoutDirectoryFlag = 0x7FFFFFFF;
        const qint64 count = word(directory + 12) + word(directory + 14);
        for (qint64 i = 0; i < count; ++i) {
            const qint64 entry = directory + 16 + 8 * i;
            if (!id || number(entry) == *id)
                return number(entry + 4) & withoutDirectoryFlag;
        }
        return std::nullopt;
    }

    /// The place in the file of an address in the loaded image.
    std::optional<qint64> offsetOf(qint64 address)
    {
        const qint64 sections = optionalHeader() + word(header_ + 20);
        for (qint64 i = 0, count = word(header_ + 6); i < count; ++i) {
            const qint64 section = sections + 40 * i;
            const qint64 within = address - number(section + 12);
            if (within >= 0 && within < number(section + 16))
                return number(section + 20) + within;
        }
        return std::nullopt;
    }

    qint64 optionalHeader() const { return header_ + 24; }
    qint64 word(qint64 offset) { return read<quint16>(offset); }
    qint64 number(qint64 offset) { return read<quint32>(offset); }

    template <typename Unsigned>
    Unsigned read(qint64 offset)
    {
        const QByteArray bytes = file_.seek(offset) ? file_.read(sizeof(Unsigned)) : QByteArray();
        return bytes.size() == sizeof(Unsigned) ? qFromLittleEndian<Unsigned>(bytes.constData()) : 0;
    }

    QFile file_;
    qint64 header_ = 0;
};

} // namespace

QString GetFileVersion(const QString& path)
{
    return Executable(path).version();
}

} // namespace velumo
