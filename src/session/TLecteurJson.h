#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A JSON text read one value at a time, in the order it is written, by a
// reader that knows what it expects there: nothing is held but the value
// being read, so a file makes the program hold what its reader keeps and no
// more. A number is the double nearest its decimal text, a negative zero
// keeping its sign (a reader that turns whole numbers into integers loses
// it). A UTF-8 byte-order mark at the start is passed over.
class TLecteurJson {
public:
    enum class Genre { objet, liste, texte, nombre, booleen, nul };

    // Why the text cannot be read on, and the byte where it stopped: it ends
    // before the value does, it is not JSON there, or a number there is none
    // that a double holds (NaN, Infinity, 1e999).
    struct EErreur {
        enum class Cause { tronque, syntaxe, nonFini } cause;
        qsizetype octet;
    };

    explicit TLecteurJson(QByteArray texte);

    // What the next value is; EErreur when no value starts there.
    Genre genre();
    // An object: ouvreObjet, then cleSuivante, each key followed by its
    // value, until it returns false (the object closed).
    void ouvreObjet();
    bool cleSuivante(QString& cle);
    // A list: ouvreListe, then elementSuivant, each followed by the element,
    // until it returns false (the list closed).
    void ouvreListe();
    bool elementSuivant();
    double nombre();
    QString texte();
    bool booleen();
    void nul();
    // Passes over the next value, however deep, checking it as it goes.
    void saute();
    // Nothing but blanks is left.
    void termine();

    qsizetype octet() const { return pos_; }

private:
    [[noreturn]] void echoue(TLecteurJson::EErreur::Cause cause) const;
    [[noreturn]] void echoueSyntaxe() const;
    void passeBlancs();
    char courant() const;
    void attend(char c);
    void litMot(const char* mot);
    void passeChiffres(bool auMoinsUn);
    double valeurNombre(qsizetype debut) const;
    void litEchappement(QString& sortie);
    char32_t litCodeUnite();

    QByteArray texte_;
    qsizetype pos_ = 0;
    // For each list or object open, whether its first member is still to come.
    std::vector<bool> premiers_;
};
