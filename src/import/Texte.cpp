/*
 * Byte-level text helpers for the readers: trimming and upper-casing ASCII, dropping a UTF-8 mark,
 * converting UTF-16 files to UTF-8, and quoting file text in messages. The helpers in the
 * anonymous namespace do the encoding work. ajouteUtf8 writes one code point, uniteUtf16 and the
 * surrogate tests read UTF-16, sequenceUtf8 checks UTF-8 and depuis1252 maps any other byte.
 * depuisUtf16 and affichable combine them, and both build a new string from their input.
 */
#include "import/Texte.h"

#include <array>
#include <cstddef>

namespace texte {

namespace {

// Default cut length for the one-argument affichable, counted in characters rather than bytes.
constexpr std::size_t caracteresCites = 40;

// Windows-1252's printable characters from 0x80 to 0x9F, as code points
// (0 where the code page has none).
constexpr std::array<char32_t, 32> hauts1252 = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Picks 1 to 4 bytes by the code point's range; for example U+20AC (at least 0x800, below 0x10000)
// takes the three-byte branch. No range check is made here.
void ajouteUtf8(std::string& s, char32_t c)
{
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code unit at byte i (i + 1 within t).
char16_t uniteUtf16(std::string_view t, std::size_t i, bool petitBout)
{
    // The caller must keep i + 1 below t.size().
    const auto a = static_cast<unsigned char>(t[i]);
    const auto b = static_cast<unsigned char>(t[i + 1]);
    // In little-endian the first byte is the low one: bytes 0x41 0x00 give 0x0041, but 0x4100 in
    // big-endian.
    return static_cast<char16_t>(petitBout ? a | (b << 8) : (a << 8) | b);
}

bool estSurrogatHaut(char16_t u)
{
    return u >= 0xD800 && u < 0xDC00;
}

bool estSurrogatBas(char16_t u)
{
    return u >= 0xDC00 && u < 0xE000;
}

// Length of the valid UTF-8 sequence at t[i] (2 to 4 bytes), 0 if none.
std::size_t sequenceUtf8(std::string_view t, std::size_t i)
{
    const auto o = static_cast<unsigned char>(t[i]);
    // The lead byte fixes the length; ASCII, continuation bytes, 0xC0, 0xC1 and anything above
    // 0xF4 give 0.
    const std::size_t n = o >= 0xF0 && o <= 0xF4 ? 4 : o >= 0xE0 && o < 0xF0 ? 3 : o >= 0xC2 && o < 0xE0 ? 2 : 0;
    // A sequence cut off by the end of t counts as invalid, so affichable handles its bytes one by
    // one.
    if (n == 0 || i + n > t.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return 0;
    // No overlong form, no surrogate, nothing past U+10FFFF.
    const auto deuxieme = static_cast<unsigned char>(t[i + 1]);
    // For example E0 80 80 would spell U+0000 in three bytes and is refused, as is ED A0 80, which
    // would be a surrogate.
    if ((o == 0xE0 && deuxieme < 0xA0) || (o == 0xED && deuxieme >= 0xA0) || (o == 0xF0 && deuxieme < 0x90) ||
        (o == 0xF4 && deuxieme >= 0x90))
        return 0;
    return n;
}

char32_t depuis1252(unsigned char o)
{
    // Bytes 0x80 to 0x9F index the table, and its holes become '?'. Every other byte becomes the
    // code point of the same value.
    if (o >= 0x80 && o < 0xA0) return hauts1252[o - 0x80] != 0 ? hauts1252[o - 0x80] : U'?';
    return o;
}

} // namespace

bool estBlanc(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view sansBlancs(std::string_view t)
{
    while (!t.empty() && estBlanc(t.front())) t.remove_prefix(1);
    while (!t.empty() && estBlanc(t.back())) t.remove_suffix(1);
    return t;
}

bool estVide(std::string_view t)
{
    return sansBlancs(t).empty();
}

std::string majuscules(std::string_view t)
{
    std::string s(t);
    // Only a to z change, so multi-byte UTF-8 sequences pass through intact.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string majusculesSansBlancs(std::string_view t)
{
    std::string s = majuscules(t);
    // Blanks are removed everywhere, not only at the ends: "1 / cm" becomes "1/CM".
    std::erase_if(s, estBlanc);
    return s;
}

std::string_view sansBom(std::string_view t)
{
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    return t;
}

std::optional<std::string> depuisUtf16(std::string_view octets)
{
    // The mark sets the byte order, and the loop starts at 2 to skip it.
    const bool petitBout = octets.starts_with("\xFF\xFE");
    if (!petitBout && !octets.starts_with("\xFE\xFF")) return std::nullopt;
    std::string s;
    // Exact for the ASCII text tables are mostly made of.
    s.reserve(octets.size() / 2);
    std::size_t i = 2;
    // The loop steps by whole 16-bit units; a lone last byte is left for the check after the loop.
    for (; i + 1 < octets.size(); i += 2) {
        const char16_t u = uniteUtf16(octets, i, petitBout);
        if (u < 0x80) {
            s += static_cast<char>(u);
        } else if (estSurrogatHaut(u) && i + 3 < octets.size() &&
                   estSurrogatBas(uniteUtf16(octets, i + 2, petitBout))) {
            // A high surrogate is combined only when a low one follows: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = U+1F600.
            const char16_t bas = uniteUtf16(octets, i + 2, petitBout);
            ajouteUtf8(s, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (bas - 0xDC00));
            // Together with the loop's own step, this skips both units of the pair.
            i += 2;
        } else {
            ajouteUtf8(s, estSurrogatHaut(u) || estSurrogatBas(u) ? U'\uFFFD' : char32_t{u});
        }
    }
    // i stays below the size only when an odd number of bytes follows the mark.
    if (i < octets.size()) ajouteUtf8(s, U'\uFFFD');
    return s;
}

std::string affichable(std::string_view t)
{
    return affichable(t, caracteresCites);
}

std::string affichable(std::string_view t, std::size_t caracteresMax)
{
    t = sansBlancs(t);
    std::string s;
    std::size_t caracteres = 0;
    std::size_t i = 0;
    // caracteres counts output characters: a valid multi-byte sequence and a single other byte
    // each count as one.
    for (; i < t.size() && caracteres < caracteresMax; ++caracteres) {
        const auto o = static_cast<unsigned char>(t[i]);
        if (const std::size_t n = sequenceUtf8(t, i); n > 0) {
            s.append(t.substr(i, n));
            i += n;
            continue;
        }
        // Control bytes and DEL become '?', and other bytes are re-encoded, so the result is UTF-8
        // throughout.
        ajouteUtf8(s, o < 0x20 || o == 0x7F ? U'?' : depuis1252(o));
        ++i;
    }
    // The ellipsis appears only when bytes remain after the cut; trailing blanks were trimmed
    // first, so they never cause it.
    if (i < t.size()) s += "…";
    return s;
}

} // namespace texte
