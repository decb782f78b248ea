/*
 * Parses JSON by pulling one value at a time from a byte array. pos_ is the only cursor, every
 * read first skips blanks, and any failure throws EErreur with its cause and the byte reached.
 * ouvreObjet and ouvreListe push an entry on premiers_, and cleSuivante and elementSuivant pop it
 * at the closing bracket, so a comma is demanded between members and refused before the first.
 * Numbers are checked against the JSON grammar before from_chars converts them, and strings are
 * copied run by run, with escapes decoded as they come.
 */
#include "session/TLecteurJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

bool estChiffre(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal exponent of a number's first significant digit ("0.05" gives
// -2, "120e3" gives 5): what tells a number too large for a double from one
// too small.
long ordreDecimal(std::string_view t)
{
    const std::size_t e = t.find_first_of("eE");
    const std::string_view mantisse = t.substr(0, e);
    long exposant = 0;
    if (e != std::string_view::npos) {
        std::string_view texteExposant = t.substr(e + 1);
        const bool negatif = texteExposant.starts_with('-');
        // The sign is stripped here and applied afterwards, since from_chars reads no '+'.
        if (texteExposant.starts_with('+') || negatif) texteExposant.remove_prefix(1);
        const auto [fin, erreur] =
            std::from_chars(texteExposant.data(), texteExposant.data() + texteExposant.size(), exposant);
        // An exponent too long for a long is taken as huge, keeping its sign; half of LONG_MAX
        // leaves room to add the mantissa's order without overflow.
        if (erreur != std::errc()) exposant = LONG_MAX / 2;
        if (negatif) exposant = -exposant;
    }
    std::size_t point = mantisse.find('.');
    if (point == std::string_view::npos) point = mantisse.size();
    const std::size_t premier = mantisse.find_first_of("123456789");
    // A mantissa made only of zeros has no order, and 0 sends the number to the zero side.
    if (premier == std::string_view::npos) return 0;
    // Counts the digits between the first significant digit and the point. In "0.05" the point is
    // at 1 and the first digit at 3, giving -(3 - 1) = -2. In "120e3" the point is at 3 and the
    // first digit at 0, giving 2, and adding 3 gives 5.
    const long ordre = premier < point ? static_cast<long>(point - premier - 1) : -static_cast<long>(premier - point);
    return ordre + exposant;
}

void ajouteCaractere(QString& sortie, char32_t code)
{
    sortie += QString::fromUcs4(&code, 1);
}

} // namespace

TLecteurJson::TLecteurJson(QByteArray texte) : texte_(std::move(texte))
{
    // Starts past the three bytes of the mark.
    if (texte_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
}

void TLecteurJson::echoue(EErreur::Cause cause) const
{
    throw EErreur{cause, pos_};
}

// Whatever stops the reading at the end of the text is a text cut short.
void TLecteurJson::echoueSyntaxe() const
{
    echoue(pos_ >= texte_.size() ? EErreur::Cause::tronque : EErreur::Cause::syntaxe);
}

// '\0' past the end, which no caller takes for what it waits for.
char TLecteurJson::courant() const
{
    return pos_ < texte_.size() ? texte_[pos_] : '\0';
}

void TLecteurJson::passeBlancs()
{
    while (pos_ < texte_.size()) {
        const char c = texte_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
        ++pos_;
    }
}

void TLecteurJson::attend(char c)
{
    passeBlancs();
    if (courant() != c) echoueSyntaxe();
    ++pos_;
}

TLecteurJson::Genre TLecteurJson::genre()
{
    passeBlancs();
    const char c = courant();
    if (c == '{') return Genre::objet;
    if (c == '[') return Genre::liste;
    if (c == '"') return Genre::texte;
    // 'N' and 'I' count as numbers so that nombre reports NaN and Infinity as nonFini rather than
    // as bad syntax.
    if (c == '-' || estChiffre(c) || c == 'N' || c == 'I') return Genre::nombre;
    if (c == 't' || c == 'f') return Genre::booleen;
    if (c == 'n') return Genre::nul;
    echoueSyntaxe();
}

void TLecteurJson::ouvreObjet()
{
    attend('{');
    premiers_.push_back(true);
}

bool TLecteurJson::cleSuivante(QString& cle)
{
    passeBlancs();
    if (courant() == '}') {
        ++pos_;
        premiers_.pop_back();
        return false;
    }
    // A comma is demanded before every key but the first. After a comma the key's quote must
    // follow, so a trailing comma before '}' is refused.
    if (!premiers_.back()) attend(',');
    premiers_.back() = false;
    passeBlancs();
    if (courant() != '"') echoueSyntaxe();
    cle = texte();
    attend(':');
    return true;
}

void TLecteurJson::ouvreListe()
{
    attend('[');
    premiers_.push_back(true);
}

bool TLecteurJson::elementSuivant()
{
    passeBlancs();
    if (courant() == ']') {
        ++pos_;
        premiers_.pop_back();
        return false;
    }
    // After a comma the caller reads an element, so "[1,]" fails there, on the ']'.
    if (!premiers_.back()) attend(',');
    premiers_.back() = false;
    return true;
}

void TLecteurJson::passeChiffres(bool auMoinsUn)
{
    const qsizetype debut = pos_;
    while (estChiffre(courant())) ++pos_;
    if (auMoinsUn && pos_ == debut) echoueSyntaxe();
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, and the words other
// programs write for what is not a finite number.
double TLecteurJson::nombre()
{
    passeBlancs();
    const qsizetype debut = pos_;
    const std::string_view reste(texte_.constData() + pos_, static_cast<std::size_t>(texte_.size() - pos_));
    for (const std::string_view mot : {"NaN", "Infinity", "-Infinity"})
        if (reste.starts_with(mot)) echoue(EErreur::Cause::nonFini);
    if (courant() == '-') ++pos_;
    // A leading zero takes no more digits: in "012" only "0" is read, and the "12" fails at the
    // next read.
    if (courant() == '0')
        ++pos_;
    else
        passeChiffres(true);
    if (courant() == '.') {
        ++pos_;
        passeChiffres(true);
    }
    if (courant() == 'e' || courant() == 'E') {
        ++pos_;
        if (courant() == '+' || courant() == '-') ++pos_;
        passeChiffres(true);
    }
    return valeurNombre(debut);
}

// A number too small for a double is the zero it rounds to; one too large
// is none.
double TLecteurJson::valeurNombre(qsizetype debut) const
{
    const char* premier = texte_.constData() + debut;
    const char* dernier = texte_.constData() + pos_;
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(premier, dernier, valeur);
    // When the value is out of range, ordreDecimal tells which side it fell on: "1e999" has order
    // 999 and is refused, while "-1e-999" becomes -0.0.
    if (erreur == std::errc::result_out_of_range) {
        if (ordreDecimal(std::string_view(premier, static_cast<std::size_t>(dernier - premier))) > 0)
            throw EErreur{EErreur::Cause::nonFini, debut};
        return *premier == '-' ? -0.0 : 0.0;
    }
    // A fin short of dernier would mean from_chars read less than the grammar took.
    if (erreur != std::errc() || fin != dernier) throw EErreur{EErreur::Cause::syntaxe, debut};
    return valeur;
}

QString TLecteurJson::texte()
{
    attend('"');
    QString sortie;
    // Plain bytes are not copied one by one: the run since debutSuite is decoded as UTF-8 when a
    // quote or a backslash ends it.
    qsizetype debutSuite = pos_;
    for (;;) {
        if (pos_ >= texte_.size()) echoue(EErreur::Cause::tronque);
        const auto c = static_cast<unsigned char>(texte_[pos_]);
        if (c == '"' || c == '\\') {
            sortie += QString::fromUtf8(texte_.constData() + debutSuite, pos_ - debutSuite);
            ++pos_;
            if (c == '"') return sortie;
            litEchappement(sortie);
            debutSuite = pos_;
        } else if (c < 0x20) {
            echoue(EErreur::Cause::syntaxe);
        } else {
            ++pos_;
        }
    }
}

void TLecteurJson::litEchappement(QString& sortie)
{
    if (pos_ >= texte_.size()) echoue(EErreur::Cause::tronque);
    const char c = texte_[pos_++];
    switch (c) {
    case '"': sortie += u'"'; return;
    case '\\': sortie += u'\\'; return;
    case '/': sortie += u'/'; return;
    case 'b': sortie += u'\b'; return;
    case 'f': sortie += u'\f'; return;
    case 'n': sortie += u'\n'; return;
    case 'r': sortie += u'\r'; return;
    case 't': sortie += u'\t'; return;
    case 'u': break;
    // Stepping back puts the error on the unknown escape letter.
    default: --pos_; echoue(EErreur::Cause::syntaxe);
    }
    const char32_t code = litCodeUnite();
    // A low half with no high half before it is refused.
    if (code >= 0xDC00 && code <= 0xDFFF) echoue(EErreur::Cause::syntaxe);
    if (code < 0xD800 || code > 0xDBFF) {
        ajouteCaractere(sortie, code);
        return;
    }
    // A character beyond the first 65536 is written as two halves.
    litMot("\\u");
    const char32_t bas = litCodeUnite();
    if (bas < 0xDC00 || bas > 0xDFFF) echoue(EErreur::Cause::syntaxe);
    ajouteCaractere(sortie, 0x10000 + ((code - 0xD800) << 10) + (bas - 0xDC00));
}

char32_t TLecteurJson::litCodeUnite()
{
    char32_t code = 0;
    for (int k = 0; k < 4; ++k) {
        if (pos_ >= texte_.size()) echoue(EErreur::Cause::tronque);
        const char c = texte_[pos_];
        int chiffre = -1;
        if (estChiffre(c)) chiffre = c - '0';
        if (c >= 'a' && c <= 'f') chiffre = c - 'a' + 10;
        if (c >= 'A' && c <= 'F') chiffre = c - 'A' + 10;
        // Hex digits of either case are accepted; any other byte, or the end of the text, stops
        // the read.
        if (chiffre < 0) echoue(EErreur::Cause::syntaxe);
        code = code * 16 + static_cast<char32_t>(chiffre);
        ++pos_;
    }
    return code;
}

void TLecteurJson::litMot(const char* mot)
{
    for (const char* c = mot; *c != '\0'; ++c) {
        if (courant() != *c) echoueSyntaxe();
        ++pos_;
    }
}

bool TLecteurJson::booleen()
{
    passeBlancs();
    // Any first letter but 't' is read as "false", so a wrong word fails inside litMot.
    const bool vrai = courant() == 't';
    litMot(vrai ? "true" : "false");
    return vrai;
}

void TLecteurJson::nul()
{
    passeBlancs();
    litMot("null");
}

// An explicit stack of what is open, never the call stack: a file of a
// million '[' is refused, not a crash.
void TLecteurJson::saute()
{
    // Holds true for an open object and false for a list, in step with the premiers_ entries that
    // ouvreObjet and ouvreListe push.
    std::vector<bool> objets;
    QString cle;
    do {
        if (!objets.empty()) {
            if (!(objets.back() ? cleSuivante(cle) : elementSuivant())) {
                objets.pop_back();
                // continue jumps to the loop test, so closing the outermost value ends the pass.
                continue;
            }
        }
        // Inside an object, cleSuivante has already read the key and the colon, so this reads the
        // key's value.
        switch (genre()) {
        case Genre::objet: ouvreObjet(); objets.push_back(true); break;
        case Genre::liste: ouvreListe(); objets.push_back(false); break;
        case Genre::texte: texte(); break;
        case Genre::nombre: nombre(); break;
        case Genre::booleen: booleen(); break;
        case Genre::nul: nul(); break;
        }
    } while (!objets.empty());
}

void TLecteurJson::termine()
{
    passeBlancs();
    // Anything but blanks after the last value is refused as syntax.
    if (pos_ < texte_.size()) echoue(EErreur::Cause::syntaxe);
}
