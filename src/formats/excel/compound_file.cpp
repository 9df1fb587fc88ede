#include "formats/excel/compound_file.h"

#include "formats/records.h"

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <gsf/gsf.h>

namespace velumo {
namespace {

struct Unreference {
    void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using Owned = std::unique_ptr<T, Unreference>;

/// While it lives, what libgsf has to say of a damaged file stays off the terminal.
class QuietLibrary {
public:
    QuietLibrary() : previous_(g_log_set_default_handler(ignore, nullptr)) {}
    ~QuietLibrary() { g_log_set_default_handler(previous_, nullptr); }
    Q_DISABLE_COPY_MOVE(QuietLibrary)

private:
    static void ignore(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

    GLogFunc previous_;
};

const guint8* dataOf(QByteArrayView bytes)
{
    return reinterpret_cast<const guint8*>(bytes.data());
}

QByteArray contentOf(GsfInput* stream, qsizetype containerSize)
{
    const gsf_off_t size = gsf_input_size(stream);
    if (size <= 0 || size > containerSize)
        throw DamagedData();
    QByteArray bytes(size, Qt::Uninitialized);
    if (!gsf_input_read(stream, size, reinterpret_cast<guint8*>(bytes.data())))
        throw DamagedData();
    return bytes;
}

/// A workbook's container has a handful of entries in its directory. libgsf walks the directory's tree by
/// recursion and files each entry in a sorted list, so a directory far larger than a workbook's would take
/// minutes, and a chain of siblings far deeper than a balanced tree's would overflow the stack. Within the
/// entries read, even one chain of them all takes little time and a small part of the stack.
class DirectoryCheck {
public:
    explicit DirectoryCheck(QByteArrayView content) : content_(content)
    {
        const quint16 shift = qFromLittleEndian<quint16>(at(0x1E, 2).data());
        if (shift < 7 || shift > 16)
            throw DamagedData();
        sectorSize_ = qsizetype{1} << shift;
        fatSectors_ = numberAt(0x2C);
    }

    void run() const
    {
        const std::vector<quint32> directory = directorySectors();
        const qsizetype count = std::ssize(directory) * (sectorSize_ / entrySize);
        std::vector<bool> seen(count);
        std::vector<quint32> waiting{0};
        while (!waiting.empty()) {
            const quint32 entry = waiting.back();
            waiting.pop_back();
            // libgsf, too, passes over a link to no entry or to an entry seen before.
            if (entry >= count || seen[entry])
                continue;
            seen[entry] = true;
            const qsizetype offset = offsetOf(directory[entry / (sectorSize_ / entrySize)]) +
                                     entry % (sectorSize_ / entrySize) * entrySize;
            const char type = at(offset + 0x42, 1)[0];
            const bool hasChildren = type == 1 || type == 5; // a storage or the root
            for (const qsizetype link : {0x44, 0x48, 0x4C}) {
                if (link != 0x4C || hasChildren)
                    waiting.push_back(numberAt(offset + link));
            }
        }
    }

    /// Where the root's links to siblings lie, when it has any. The root heads the tree and has none by the
    /// container's rule; libgsf files what they lead to under no storage, where neither it nor other readers
    /// look for a stream, and never frees it.
    std::optional<qsizetype> rootSiblings() const
    {
        const qsizetype links = offsetOf(numberAt(0x30)) + 0x44;
        if (numberAt(links) == noEntry && numberAt(links + 4) == noEntry)
            return std::nullopt;
        return links;
    }

private:
    static constexpr qsizetype entrySize = 128;
    static constexpr quint32 noEntry = 0xFFFFFFFF;
    static constexpr qsizetype mostEntries = 4096;
    static constexpr quint32 lastSector = 0xFFFFFFF9; ///< Higher numbers end a chain or mark no sector.

    QByteArrayView at(qsizetype offset, qsizetype size) const
    {
        if (offset < 0 || offset + size > content_.size())
            throw DamagedData();
        return content_.sliced(offset, size);
    }

    quint32 numberAt(qsizetype offset) const { return qFromLittleEndian<quint32>(at(offset, 4).data()); }

    qsizetype offsetOf(quint32 sector) const { return (qsizetype{sector} + 1) * sectorSize_; }

    /// The sector that holds the given part of the allocation table: the first 109 are named in the header,
    /// the others in a chain of sectors that each end with the number of the next.
    quint32 fatSector(quint32 part) const
    {
        if (part >= fatSectors_)
            throw DamagedData();
        constexpr quint32 inHeader = 109;
        if (part < inHeader)
            return numberAt(0x4C + qsizetype{part} * 4);
        const auto perSector = static_cast<quint32>(sectorSize_ / 4 - 1);
        quint32 sector = numberAt(0x44);
        for (part -= inHeader; part >= perSector; part -= perSector)
            sector = numberAt(offsetOf(sector) + qsizetype{perSector} * 4);
        return numberAt(offsetOf(sector) + qsizetype{part} * 4);
    }

    quint32 nextSector(quint32 sector) const
    {
        at(offsetOf(sector), sectorSize_); // which also bounds the walk of the chain in fatSector()
        const auto perSector = static_cast<quint32>(sectorSize_ / 4);
        return numberAt(offsetOf(fatSector(sector / perSector)) + qsizetype{sector % perSector} * 4);
    }

    /// Refuses a directory of more entries than a workbook's, telling that bound; it also ends a chain in a
    /// circle, which is damage.
    std::vector<quint32> directorySectors() const
    {
        std::vector<quint32> sectors;
        for (quint32 sector = numberAt(0x30); sector <= lastSector; sector = nextSector(sector)) {
            if (std::ranges::find(sectors, sector) != sectors.end())
                throw DamagedData();
            if (std::ssize(sectors) * (sectorSize_ / entrySize) >= mostEntries)
                throw Error("The workbook's container has more than 4,096 entries.");
            sectors.push_back(sector);
        }
        return sectors;
    }

    QByteArrayView content_;
    qsizetype sectorSize_ = 0;
    quint32 fatSectors_ = 0;
};

} // namespace

bool isCompoundFile(QByteArrayView content)
{
    return content.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

std::optional<QByteArray> readCompoundStream(QByteArrayView content, std::initializer_list<const char*> names)
{
    const DirectoryCheck directory(content);
    directory.run();
    // The copy, of a file that breaks the container's rule, is let go before the sheet is read.
    QByteArray withoutRootSiblings;
    if (const auto links = directory.rootSiblings()) {
        withoutRootSiblings = content.toByteArray();
        std::fill_n(withoutRootSiblings.begin() + *links, 8, '\xFF');
        content = withoutRootSiblings;
    }
    const QuietLibrary quiet;
    const Owned<GsfInput> input(gsf_input_memory_new(dataOf(content), content.size(), FALSE));
    const Owned<GsfInfile> container(gsf_infile_msole_new(input.get(), nullptr));
    if (!container)
        throw DamagedData();
    for (const char* name : names) {
        if (const Owned<GsfInput> stream{gsf_infile_child_by_name(container.get(), name)})
            return contentOf(stream.get(), content.size());
    }
    return std::nullopt;
}

QByteArray makeCompoundFile(const char* name, QByteArrayView stream)
{
    const Owned<GsfOutput> memory(gsf_output_memory_new());
    const Owned<GsfOutfile> container(gsf_outfile_msole_new(memory.get()));
    const Owned<GsfOutput> child(gsf_outfile_new_child(container.get(), name, FALSE));
    if (!gsf_output_write(child.get(), stream.size(), dataOf(stream)) || !gsf_output_close(child.get()) ||
        !gsf_output_close(GSF_OUTPUT(container.get())))
        throw Error("The workbook could not be put together.");
    return {reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
            gsf_output_size(memory.get())};
}

} // namespace velumo
