#include "formats/records.h"

namespace velumo {

QByteArrayView ByteReader::take(qsizetype count)
{
    if (count > rest_.size())
        throw DamagedData();
    const QByteArrayView taken = rest_.first(count);
    rest_ = rest_.sliced(count);
    return taken;
}

FileRecord RecordReader::next()
{
    const quint16 type = bytes_.u16();
    return {type, ByteReader(bytes_.take(bytes_.u16()))};
}

bool RecordReader::nextIs(quint16 type) const
{
    return ByteReader(bytes_).u16() == type;
}

RecordBuilder::RecordBuilder(QByteArray& stream, quint16 type) : stream_(&stream), start_(stream.size() + 4)
{
    const quint16_le header[]{quint16_le(type), quint16_le(0)};
    stream.append(reinterpret_cast<const char*>(header), sizeof header);
}

RecordBuilder& RecordBuilder::bytes(QByteArrayView content)
{
    stream_->append(content);
    qToLittleEndian(static_cast<quint16>(size()), stream_->data() + start_ - 2);
    return *this;
}

} // namespace velumo
