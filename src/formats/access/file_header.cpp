#include "formats/access/file_header.h"

#include <array>
#include <bit>
#include <numeric>
#include <span>

namespace velumo::jet {
namespace {

// Jet derives the mask of the account numbers from the header's creation date in a way that is not
// published. So every file states the one date for which the mask is known; its tables have their true dates.
constexpr double creationDate = std::bit_cast<double>(0x40E25CE269CD7EAB);
constexpr quint16 accountMask = 0xA83E;

/// RC4 under the key that is the same in all Jet files.
void scramble(std::span<char> bytes)
{
    constexpr std::array<quint8, 4> key{0xC7, 0xDA, 0x39, 0x6B};
    std::array<quint8, 256> state{};
    std::iota(state.begin(), state.end(), 0);
    quint8 j = 0;
    for (size_t i = 0; i < state.size(); ++i) {
        j += state[i] + key[i % key.size()];
        std::swap(state[i], state[j]);
    }
    quint8 i = j = 0;
    for (char& byte : bytes) {
        j += state[++i];
        std::swap(state[i], state[j]);
        byte ^= static_cast<char>(state[static_cast<quint8>(state[i] + state[j])]);
    }
}

} // namespace

Bytes headerPage()
{
    Bytes page(signature);
    append<quint32>(page, 1); // Jet 4.
    const size_t scrambledStart = page.size();
    // The two maps of the file's pages, and the definitions of the four system tables.
    for (const quint32 place : {rowId(1, 0), rowId(1, 1), 2U, 3U, 4U, 5U})
        append<quint32>(page, place);
    page.resize(0x3C);
    append<quint16>(page, 1252); // The code page.
    page.resize(passwordOffset);
    for (int i = 0; i < 10; ++i) // An empty password, masked with the day of creation.
        append<qint32>(page, static_cast<qint32>(creationDate));
    append<quint32>(page, 0x184A); // The build of the engine.
    append<quint32>(page, generalSortOrder);
    append<double>(page, creationDate);
    page.resize(0x98);
    scramble(std::span(page).subspan(scrambledStart));
    append<quint32>(page, 0x654);
    page += "4.0";
    page.resize(0xE00);
    while (page.size() < pageSize) // One slot for each possible user: nobody is in the middle of a write.
        append<quint16>(page, 0x100);
    return page;
}

QString storedAccount(Account account)
{
    const int masked = static_cast<quint16>(account) ^ accountMask;
    return QString(QChar(masked >> 8)) + QChar(masked & 0xFF);
}

} // namespace velumo::jet
