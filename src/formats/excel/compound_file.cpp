#include "formats/excel/compound_file.h"

#include "formats/records.h"

#include <memory>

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

} // namespace

bool isCompoundFile(QByteArrayView content)
{
    return content.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

std::optional<QByteArray> readCompoundStream(QByteArrayView content, std::initializer_list<const char*> names)
{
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
