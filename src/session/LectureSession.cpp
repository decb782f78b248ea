/*
 * Reads a session file back into a TSession, refusing it with a reason in French at the first
 * thing that does not fit. lisSession reads the bytes under a size limit, then a TLectureSession
 * walks the JSON through TLecteurJson: genre() looks at the next value and a read call takes it,
 * and each member's value is either read or skipped with saute before the next key is asked for.
 * Helpers check each value's kind, range and finiteness and throw ERefus naming the member by its
 * path, such as reglages.debut or reperes[2]. lisSession catches that, and the reader's own
 * errors, and turns either into one message.
 */
#include "session/LectureSession.h"

#include "import/FichierOrdinaire.h"
#include "session/TLecteurJson.h"

#include <QFileInfo>

#include <cmath>
#include <set>

namespace {

// A file refused, and why, in the user's words.
struct ERefus {
    QString raison;
};

QString cite(const QString& chemin)
{
    return QStringLiteral("« %1 »").arg(chemin);
}

ERefus pasUneSession()
{
    return {QStringLiteral("ce n'est pas une session Lumko")};
}

using Genre = TLecteurJson::Genre;

// The session as the text gives it, member by member; the first refusal
// ends the reading.
class TLectureSession {
public:
    explicit TLectureSession(const QByteArray& texte) : json_(texte) {}

    void lit(TSession& session);

private:
    void litEntete();
    void litMembre(const QString& cle, TSession& session);
    void litReglages(TReglagesSession& reglages);
    void litReglage(const QString& cle, TReglagesSession& r);
    std::optional<TPlageBlanc> litBlanc();
    std::array<bool, 3> litDerivees();
    std::optional<TZoom> litZoom();
    std::vector<Trepere> litReperes();
    void litCourbe(const QString& chemin, Tdonnees& courbe, bool conservee);
    void litConservees(std::vector<Tdonnees>& conservees);
    int litColonne(const QString& chemin, Tvecteur& valeurs);

    void attend(Genre genre, const QString& chemin);
    double nombreFini(const QString& chemin, int indice = -1);
    int entier(const QString& chemin, int mini, int maxi, const QString& unite = {});
    QString texte(const QString& chemin);
    bool booleen(const QString& chemin);
    bool transmittance(const QString& chemin);
    static void exige(const std::set<QString>& lues, std::initializer_list<const char*> cles, const QString& chemin);

    TLecteurJson json_;
};

QString membre(const QString& chemin, const QString& cle)
{
    // The top level has an empty path, so a top key is named alone: "zoom", not ".zoom".
    return chemin.isEmpty() ? cle : chemin + u'.' + cle;
}

QString element(const QString& chemin, int k)
{
    // e.g. reperes and 2 give "reperes[2]".
    return QStringLiteral("%1[%2]").arg(chemin).arg(k);
}

void TLectureSession::attend(Genre genre, const QString& chemin)
{
    // Only the kind is checked; the caller still opens or reads the value.
    if (json_.genre() != genre) throw ERefus{cite(chemin) + QStringLiteral(" n'a pas la forme attendue")};
}

// The member's path is put into words only when it is refused: a curve's
// values are read by the thousand.
double TLectureSession::nombreFini(const QString& chemin, int indice)
{
    // Built only when a refusal is thrown; with an index it names the element, as
    // courante.lambda[5].
    const auto nomme = [&] { return cite(indice < 0 ? chemin : element(chemin, indice)); };
    if (json_.genre() != Genre::nombre) throw ERefus{nomme() + QStringLiteral(" n'est pas un nombre")};
    try {
        return json_.nombre();
    } catch (const TLecteurJson::EErreur& e) {
        // Any other reader error goes up unchanged, to be worded by raisonJson.
        if (e.cause != TLecteurJson::EErreur::Cause::nonFini) throw;
        throw ERefus{nomme() + QStringLiteral(" n'est pas un nombre fini")};
    }
}

int TLectureSession::entier(const QString& chemin, int mini, int maxi, const QString& unite)
{
    const double x = nombreFini(chemin);
    // 3.0 passes and 3.5 is refused; NaN and infinities were already refused by nombreFini.
    if (x != std::trunc(x)) throw ERefus{cite(chemin) + QStringLiteral(" n'est pas un nombre entier")};
    // The message gives the value, the bounds and the unit, such as " nm" for wavelengths.
    if (x < mini || x > maxi)
        throw ERefus{QStringLiteral("%1 vaut %2 : hors de %3 à %4%5")
                         .arg(cite(chemin), QString::number(x), QString::number(mini), QString::number(maxi), unite)};
    return static_cast<int>(x);
}

QString TLectureSession::texte(const QString& chemin)
{
    if (json_.genre() != Genre::texte) throw ERefus{cite(chemin) + QStringLiteral(" n'est pas un texte")};
    return json_.texte();
}

bool TLectureSession::booleen(const QString& chemin)
{
    if (json_.genre() != Genre::booleen) throw ERefus{cite(chemin) + QStringLiteral(" ne vaut ni true ni false")};
    return json_.booleen();
}

bool TLectureSession::transmittance(const QString& chemin)
{
    const QString t = texte(chemin);
    // Only the exact texts A and T are accepted: "a" or "Abs" is refused; T sets transmittance.
    if (t != u"A" && t != u"T") throw ERefus{cite(chemin) + QStringLiteral(" ne vaut ni « A » ni « T »")};
    return t == u"T";
}

void TLectureSession::exige(const std::set<QString>& lues, std::initializer_list<const char*> cles,
                            const QString& chemin)
{
    // Keys are checked in the order listed, so the first missing one is the one named.
    for (const char* cle : cles)
        if (lues.count(QString::fromLatin1(cle)) == 0)
            throw ERefus{QStringLiteral("il y manque %1").arg(cite(membre(chemin, QString::fromLatin1(cle))))};
}

// The format and the version come first: a file of a later version is
// refused for what it is, before anything it holds is looked at.
void TLectureSession::litEntete()
{
    QString cle;
    try {
        if (json_.genre() != Genre::objet) throw pasUneSession();
        json_.ouvreObjet();
        if (!json_.cleSuivante(cle) || cle != u"format" || json_.genre() != Genre::texte
            || json_.texte() != session::format)
            throw pasUneSession();
        if (!json_.cleSuivante(cle) || cle != u"version" || json_.genre() != Genre::nombre) throw pasUneSession();
        const double version = json_.nombre();
        // A version that is not a whole number of at least 1, such as 0 or 1.5, is taken as a
        // foreign file too.
        if (version != std::trunc(version) || version < 1) throw pasUneSession();
        // A later version is refused with both numbers before its body is read; older ones go on.
        if (version > session::version)
            throw ERefus{QStringLiteral("il vient d'une version plus récente de Lumko (session de version %1, "
                                        "celle-ci lit la version %2)")
                             .arg(QString::number(version), QString::number(session::version))};
    } catch (const TLecteurJson::EErreur&) {
        // Any reader error inside the header means the file is not a session at all, rather than a
        // session with a syntax error at some byte.
        throw pasUneSession();
    }
}

void TLectureSession::lit(TSession& session)
{
    litEntete();
    std::set<QString> lues;
    QString cle;
    while (json_.cleSuivante(cle)) {
        // At the top level, a key given twice is refused instead of the later value replacing the
        // earlier.
        if (!lues.insert(cle).second) throw ERefus{cite(cle) + QStringLiteral(" y figure deux fois")};
        litMembre(cle, session);
    }
    json_.termine();
    // Every member except format and version, which litEntete already required.
    exige(lues, {"reglages", "zoom", "reperes", "courante", "conservees", "derniereCopieCourante"}, {});
}

void TLectureSession::litMembre(const QString& cle, TSession& session)
{
    // Unknown keys are skipped whole, so a file carrying extra members still opens.
    if (cle == u"reglages")
        litReglages(session.reglages);
    else if (cle == u"zoom")
        session.zoom = litZoom();
    else if (cle == u"reperes")
        session.reperes = litReperes();
    else if (cle == u"courante")
        litCourbe(cle, session.courante, false);
    else if (cle == u"conservees")
        litConservees(session.conservees);
    else if (cle == u"derniereCopieCourante")
        session.derniereCopieCourante = booleen(cle);
    else
        json_.saute();
}

void TLectureSession::litReglages(TReglagesSession& r)
{
    const QString chemin = QStringLiteral("reglages");
    attend(Genre::objet, chemin);
    json_.ouvreObjet();
    std::set<QString> lues;
    QString cle;
    while (json_.cleSuivante(cle)) {
        lues.insert(cle);
        litReglage(cle, r);
    }
    exige(lues, {"debut", "fin", "vitesse", "blanc", "ordonnee", "derivees"}, chemin);
}

void TLectureSession::litReglage(const QString& cle, TReglagesSession& r)
{
    const QString chemin = membre(QStringLiteral("reglages"), cle);
    const QString nm = QStringLiteral(" nm");
    if (cle == u"debut")
        r.debut = entier(chemin, session::lambdaMin, session::lambdaMax, nm);
    else if (cle == u"fin")
        r.fin = entier(chemin, session::lambdaMin, session::lambdaMax, nm);
    else if (cle == u"vitesse")
        r.vitesse = entier(chemin, 0, session::vitesseMax);
    else if (cle == u"blanc")
        r.blanc = litBlanc();
    else if (cle == u"ordonnee")
        r.transmittance = transmittance(chemin);
    else if (cle == u"derivees")
        r.derivees = litDerivees();
    else
        json_.saute();
}

std::optional<TPlageBlanc> TLectureSession::litBlanc()
{
    const QString chemin = QStringLiteral("reglages.blanc");
    // null is the written form of no blank range; it is consumed before returning.
    if (json_.genre() == Genre::nul) {
        json_.nul();
        return std::nullopt;
    }
    attend(Genre::objet, chemin);
    json_.ouvreObjet();
    TPlageBlanc blanc;
    std::set<QString> lues;
    QString cle;
    while (json_.cleSuivante(cle)) {
        lues.insert(cle);
        if (cle == u"debut" || cle == u"fin")
            (cle == u"debut" ? blanc.debut : blanc.fin) =
                entier(membre(chemin, cle), session::lambdaMin, session::lambdaMax, QStringLiteral(" nm"));
        else
            json_.saute();
    }
    exige(lues, {"debut", "fin"}, chemin);
    return blanc;
}

std::array<bool, 3> TLectureSession::litDerivees()
{
    const QString chemin = QStringLiteral("reglages.derivees");
    attend(Genre::liste, chemin);
    json_.ouvreListe();
    // All orders start off; [2, 2] sets the second only, and an empty list leaves none set.
    std::array<bool, 3> derivees{};
    for (int k = 0; json_.elementSuivant(); ++k) {
        // Each element must be the whole number 1, 2 or 3, used as index ordre − 1.
        const int ordre = entier(element(chemin, k), 1, 3);
        derivees[static_cast<std::size_t>(ordre - 1)] = true;
    }
    return derivees;
}

std::optional<TZoom> TLectureSession::litZoom()
{
    const QString chemin = QStringLiteral("zoom");
    // null means no zoom was saved, as ajouteZoom writes it.
    if (json_.genre() == Genre::nul) {
        json_.nul();
        return std::nullopt;
    }
    attend(Genre::objet, chemin);
    json_.ouvreObjet();
    TZoom zoom;
    std::set<QString> lues;
    QString cle;
    while (json_.cleSuivante(cle)) {
        lues.insert(cle);
        const QString c = membre(chemin, cle);
        if (cle == u"xMin") zoom.xMin = nombreFini(c);
        else if (cle == u"xMax") zoom.xMax = nombreFini(c);
        else if (cle == u"yMin") zoom.yMin = nombreFini(c);
        else if (cle == u"yMax") zoom.yMax = nombreFini(c);
        else if (cle == u"ordonnee") zoom.transmittance = transmittance(c);
        else json_.saute();
    }
    // All five are required before the bounds are compared. Then xMin 400 with xMax 400 is refused
    // as empty, and xMin −1e308 with xMax 1e308 is refused because their width overflows to
    // infinity.
    exige(lues, {"xMin", "xMax", "yMin", "yMax", "ordonnee"}, chemin);
    // The graph shows no view that is empty, reversed or wider than a double.
    if (!(zoom.xMax > zoom.xMin) || !(zoom.yMax > zoom.yMin) || !std::isfinite(zoom.xMax - zoom.xMin)
        || !std::isfinite(zoom.yMax - zoom.yMin))
        throw ERefus{cite(chemin) + QStringLiteral(" ne montre rien : chaque minimum doit être sous son maximum")};
    return zoom;
}

std::vector<Trepere> TLectureSession::litReperes()
{
    const QString chemin = QStringLiteral("reperes");
    attend(Genre::liste, chemin);
    json_.ouvreListe();
    std::vector<Trepere> reperes;
    // Each mark must be an object with a lambda and a texte; other members are skipped.
    for (int k = 0; json_.elementSuivant(); ++k) {
        const QString c = element(chemin, k);
        attend(Genre::objet, c);
        json_.ouvreObjet();
        Trepere repere;
        std::set<QString> lues;
        QString cle;
        while (json_.cleSuivante(cle)) {
            lues.insert(cle);
            if (cle == u"lambda") repere.Valeur = nombreFini(membre(c, cle));
            else if (cle == u"texte") repere.Text = texte(membre(c, cle));
            else json_.saute();
        }
        exige(lues, {"lambda", "texte"}, c);
        reperes.push_back(repere);
    }
    return reperes;
}

// Counted as they come: a list longer than a curve holds is refused at its
// 2002nd value, whatever follows.
int TLectureSession::litColonne(const QString& chemin, Tvecteur& valeurs)
{
    attend(Genre::liste, chemin);
    json_.ouvreListe();
    int n = 0;
    while (json_.elementSuivant()) {
        // Checked before the value is stored, so the index never reaches tailleVecteur: the value
        // that would be one too many is refused, not written.
        if (n == tailleVecteur)
            throw ERefus{QStringLiteral("%1 a plus de %2 valeurs : une courbe n'en tient pas davantage")
                             .arg(cite(chemin))
                             .arg(tailleVecteur)};
        valeurs[static_cast<std::size_t>(n)] = nombreFini(chemin, n);
        ++n;
    }
    // The count read, compared by litCourbe with the other two columns.
    return n;
}

void TLectureSession::litCourbe(const QString& chemin, Tdonnees& courbe, bool conservee)
{
    attend(Genre::objet, chemin);
    json_.ouvreObjet();
    std::set<QString> lues;
    // Each count stays 0 for a column not read; exige below makes sure all three were.
    std::array<int, 3> nombres{};
    QString cle;
    while (json_.cleSuivante(cle)) {
        lues.insert(cle);
        const QString c = membre(chemin, cle);
        // The current curve takes only the three columns; nom, points and pointille are read only
        // for a kept curve and skipped otherwise.
        if (cle == u"lambda") nombres[0] = litColonne(c, courbe.X);
        else if (cle == u"A") nombres[1] = litColonne(c, courbe.A);
        else if (cle == u"T") nombres[2] = litColonne(c, courbe.T);
        else if (conservee && cle == u"nom") courbe.nom = texte(c);
        else if (conservee && cle == u"points") courbe.points = booleen(c);
        else if (conservee && cle == u"pointille") courbe.pointille = booleen(c);
        else json_.saute();
    }
    if (conservee)
        exige(lues, {"nom", "points", "pointille", "lambda", "A", "T"}, chemin);
    else
        exige(lues, {"lambda", "A", "T"}, chemin);
    // e.g. 301 wavelengths, 301 A and 300 T are refused: the three columns must have the same
    // length.
    if (nombres[0] != nombres[1] || nombres[0] != nombres[2])
        throw ERefus{cite(chemin) + QStringLiteral(" n'a pas autant de valeurs de lambda, A et T")};
    courbe.nombre = nombres[0];
}

void TLectureSession::litConservees(std::vector<Tdonnees>& conservees)
{
    const QString chemin = QStringLiteral("conservees");
    attend(Genre::liste, chemin);
    json_.ouvreListe();
    // Emptied first, so the list read replaces any curves the session held.
    conservees.clear();
    for (int k = 0; json_.elementSuivant(); ++k) {
        // Checked before the curve is read, at index conserveesMax, so at most conserveesMax
        // curves are kept.
        if (k == session::conserveesMax)
            throw ERefus{QStringLiteral("il a plus de %1 courbes conservées : Lumko n'en ouvre pas davantage")
                             .arg(session::conserveesMax)};
        // The new curve is filled in place at the end of the list.
        litCourbe(element(chemin, k), conservees.emplace_back(), true);
    }
}

QString raisonJson(const TLecteurJson::EErreur& e)
{
    switch (e.cause) {
    case TLecteurJson::EErreur::Cause::tronque:
        return QStringLiteral("il s'arrête avant sa fin (fichier tronqué ?)");
    case TLecteurJson::EErreur::Cause::nonFini:
        return QStringLiteral("une valeur à l'octet %1 n'est pas un nombre fini").arg(e.octet);
    case TLecteurJson::EErreur::Cause::syntaxe:
        break;
    }
    // Syntax errors end here, with the offset of the byte where reading stopped.
    return QStringLiteral("il est illisible à l'octet %1").arg(e.octet);
}

QString refus(const QString& chemin, const QString& raison)
{
    // Only the file name is shown, not the whole path.
    return QStringLiteral("Le fichier « %1 » n'a pas été ouvert : %2.").arg(QFileInfo(chemin).fileName(), raison);
}

QString tropGrand()
{
    // Integer division gives whole megabytes.
    return QStringLiteral("il est trop grand pour une session (plus de %1 Mo)").arg(session::tailleMax / (1024 * 1024));
}

} // namespace

TSessionLue lisSession(const QString& chemin)
{
    TSessionLue lue;
    // The limit is passed to the read itself; the sizes are still checked below, both the size
    // reported and the bytes received.
    const TContenuFichier contenu = lisFichierOrdinaire(chemin, session::tailleMax);
    if (!contenu.raison.isEmpty()) {
        lue.erreur = refus(chemin, contenu.raison);
        return lue;
    }
    if (contenu.taille > session::tailleMax || contenu.octets.size() > session::tailleMax) {
        lue.erreur = refus(chemin, tropGrand());
        return lue;
    }
    // An empty file gets its own reason instead of going to the JSON reader.
    if (contenu.octets.isEmpty()) {
        lue.erreur = refus(chemin, QStringLiteral("il est vide"));
        return lue;
    }
    // Read into a session of its own: on a refusal it is dropped, and lue keeps only the error.
    auto session = std::make_unique<TSession>();
    try {
        TLectureSession(contenu.octets).lit(*session);
    } catch (const ERefus& e) {
        lue.erreur = refus(chemin, e.raison);
        return lue;
    } catch (const TLecteurJson::EErreur& e) {
        lue.erreur = refus(chemin, raisonJson(e));
        return lue;
    }
    lue.session = std::move(session);
    return lue;
}
