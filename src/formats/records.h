// Excel and Lotus files are both a run of records: a 16-bit type, a 16-bit length and a little-endian body.
// These classes read and build them. Reading never passes the end of the data.
#pragma once

#include "platform/error.h"

#include <QByteArray>
#include <QtEndian>

namespace velumo {

/// Data that breaks its format. The reader that knows the path turns it into a FileError.
class DamagedData : public Error {
public:
    DamagedData() : Error("The file is damaged or incomplete.") {}
};

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : rest_(bytes) {}

    qsizetype remaining() const { return rest_.size(); }

    QByteArrayView take(qsizetype count);
    void skip(qsizetype count) { take(count); }
    quint8 u8() { return read<quint8>(); }
    quint16 u16() { return read<quint16>(); }
    quint32 u32() { return read<quint32>(); }
    double real() { return read<double>(); }

private:
    template <typename T>
    T read()
    {
        return qFromLittleEndian<T>(take(sizeof(T)).data());
    }

    QByteArrayView rest_;
};

struct FileRecord {
    quint16 type;
    ByteReader body;
};

/// Both formats close with a record of their own, so running out of records is damage.
class RecordReader {
public:
    explicit RecordReader(QByteArrayView bytes, qsizetype offset = 0) : bytes_(bytes) { bytes_.skip(offset); }

    FileRecord next();
    bool nextIs(quint16 type) const;

private:
    ByteReader bytes_;
};

/// Appends one record to a stream, field by field; the record's length always covers what has been added.
class RecordBuilder {
public:
    RecordBuilder(QByteArray& stream, quint16 type);

    qsizetype size() const { return stream_->size() - start_; }

    RecordBuilder& bytes(QByteArrayView content);
    RecordBuilder& u8(quint8 value) { return add(value); }
    RecordBuilder& u16(quint16 value) { return add(value); }
    RecordBuilder& u32(quint32 value) { return add(value); }
    RecordBuilder& real(double value) { return add(value); }

private:
    template <typename T>
    RecordBuilder& add(T value)
    {
        char field[sizeof(T)];
        qToLittleEndian(value, field);
        return bytes({field, sizeof field});
    }

    QByteArray* stream_;
    qsizetype start_; ///< Where the body begins.
};

} // namespace velumo
