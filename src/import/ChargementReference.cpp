/*
 * Turns a spectrum file into a reference curve, or into a message saying why it was refused.
 * chargeReference calls lisReference, which reads the bytes within the size bound, parses them
 * with lisSpectre and applies limiteReference. A file of ε or log ε then goes through
 * convertitReference, which asks demande for the conditions and turns the values into absorbances.
 * Only then is the curve built and are the remarks gathered, each prefixed with the file's name.
 * Every refusal passes through refus, so all such messages share one sentence form.
 */
#include "import/ChargementReference.h"

#include "import/FichierOrdinaire.h"
#include "import/LectureSpectre.h"
#include "import/LimitesReference.h"
#include "import/NomReference.h"

#include <QFileInfo>

#include <cmath>
#include <optional>

namespace {

QString nomAffiche(const QString& chemin)
{
    // Only the file name appears in messages, never its folder.
    return QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
}

QString refus(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Le fichier %1 n'a pas été ouvert : %2.").arg(nomAffiche(chemin), raison);
}

QString tropGrand()
{
    // The bound in mebibytes: 64 × 1024 × 1024 / (1024 × 1024) gives 64.
    return QStringLiteral("il est trop grand pour un spectre (plus de %1 Mo)")
        .arg(tailleFichierReferenceMax / (1024 * 1024));
}

QString messageLecture(const TErreurLecture& e)
{
    // Trailing periods are stripped because refus ends its sentence with one.
    QString message = QString::fromStdString(e.message);
    while (message.endsWith(u'.')) message.chop(1);
    // A line of 0 means no line is named, so "ligne 12, …" appears only for a positive line
    // number.
    return e.ligne > 0 ? QStringLiteral("ligne %1, %2").arg(e.ligne).arg(message) : message;
}

std::unique_ptr<Tdonnees> courbe(const TSpectreLu& s, const QString& nom)
{
    auto c = std::make_unique<Tdonnees>();
    const std::size_t n = s.lambda.size();
    for (std::size_t k = 0; k < n; ++k) {
        c->X[k] = s.lambda[k];
        c->A[k] = s.absorbance[k];
        // Each transmittance is ten to the power of minus the absorbance: A = 1 gives T = 0.1, and
        // A = 0 gives T = 1.
        c->T[k] = std::pow(10.0, -s.absorbance[k]);
    }
    c->nombre = static_cast<int>(n);
    c->nom = nom;
    return c;
}

QStringList remarques(const QString& chemin, const TSpectreLu& s, const TBilanLimites& bilan, const QString& note)
{
    const QString nom = nomAffiche(chemin);
    QStringList r;
    // The notes come in this order: the reader's remarks, the ε note when there is one, the points
    // outside 190–1100 nm, then the thinning, each count with its own singular and plural
    // sentence.
    for (const std::string& remarque : s.remarques) r << nom + QStringLiteral(" : ") + QString::fromStdString(remarque);
    if (!note.isEmpty()) r << nom + QStringLiteral(" : ") + note;
    if (bilan.horsDomaine == 1)
        r << nom + QStringLiteral(" : 1 point hors de 190 à 1100 nm a été laissé de côté.");
    else if (bilan.horsDomaine > 1)
        r << nom + QStringLiteral(" : %1 points hors de 190 à 1100 nm ont été laissés de côté.").arg(bilan.horsDomaine);
    if (bilan.avantReduction > 0)
        r << nom + QStringLiteral(" : ses %1 points ont été ramenés à %2, régulièrement répartis.")
                       .arg(bilan.avantReduction)
                       .arg(reference::pointsMax);
    return r;
}

// A = ε·c·l, ε = 10^log ε; a point whose absorbance is no finite number
// (a log ε of 400, say) is left out. Returns how many were.
std::size_t convertitEpsilon(TSpectreLu& s, const TConditionsEpsilon& c)
{
    const std::size_t n = s.lambda.size();
    std::size_t m = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Example: log ε = 4, c = 1e-5 mol/L and l = 1 cm give ε = 10000 and A = 0.1.
        const double epsilon = s.grandeur == TGrandeur::logEpsilon ? std::pow(10.0, s.absorbance[i]) : s.absorbance[i];
        const double a = epsilon * c.concentration * c.trajet;
        if (!std::isfinite(a)) continue;
        // Kept points are packed to the front in place with their order unchanged, which works
        // because m never passes i.
        s.lambda[m] = s.lambda[i];
        s.absorbance[m] = a;
        ++m;
    }
    s.lambda.resize(m);
    s.absorbance.resize(m);
    return n - m;
}

QString noteEpsilon(TGrandeur grandeur, const TConditionsEpsilon& c, std::size_t ecartes)
{
    const QString valeurs = QStringLiteral("c = %1 mol/L et l = %2 cm")
                                .arg(texteConcentration(c.concentration, 6), texteTrajet(c.trajet));
    const QString quoi = grandeur == TGrandeur::logEpsilon ? QStringLiteral("log ε") : QStringLiteral("ε (L·mol⁻¹·cm⁻¹)");
    const QString formule = grandeur == TGrandeur::logEpsilon ? QStringLiteral("A = 10^log ε × c × l")
                                                              : QStringLiteral("A = ε × c × l");
    QString note = QStringLiteral("les valeurs de %1 ont été converties en absorbances : %2, avec %3.")
                       .arg(quoi, formule, valeurs);
    if (ecartes == 1)
        note += QStringLiteral(" 1 point dont l'absorbance serait infinie a été laissé de côté.");
    else if (ecartes > 1)
        note += QStringLiteral(" %1 points dont l'absorbance serait infinie ont été laissés de côté.").arg(ecartes);
    return note;
}

QString sansConditions()
{
    return QStringLiteral("il donne des coefficients d'absorption molaire (ε), "
                          "qui ne se tracent qu'avec une concentration et un trajet optique");
}

QString tropPeuDePoints()
{
    return QStringLiteral("il a moins de deux points entre 190 et 1100 nm");
}

// The spectrum of the file within the instrument's wavelengths, or why it
// was refused (resultat.erreur).
std::optional<TSpectreLu> lisReference(const QString& chemin, TReferenceChargee& resultat, TBilanLimites& bilan)
{
    const TContenuFichier contenu = lisFichierOrdinaire(chemin, tailleFichierReferenceMax);
    // When the reader gave a reason, that reason is kept; otherwise a size past the bound when the
    // file was opened is refused with tropGrand.
    if (!contenu.raison.isEmpty() || contenu.taille > tailleFichierReferenceMax) {
        resultat.erreur = refus(chemin, contenu.raison.isEmpty() ? tropGrand() : contenu.raison);
        return std::nullopt;
    }
    const QByteArray& octets = contenu.octets;
    // lisTout may read tailleMax + 1 bytes when the file grew while it was read; that extra byte
    // is what tells such a file apart.
    if (octets.size() > tailleFichierReferenceMax) {
        resultat.erreur = refus(chemin, QStringLiteral("il est trop grand pour un spectre"));
        return std::nullopt;
    }
    const std::string extension = QFileInfo(chemin).suffix().toStdString();
    TLectureSpectre lu = lisSpectre(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                    extension);
    if (!lu.reussie()) {
        resultat.erreur = refus(chemin, messageLecture(lu.erreur));
        return std::nullopt;
    }
    // bilan is filled before the count check, but it is only used once the file is accepted.
    // Limiting can leave fewer than two points.
    bilan = limiteReference(*lu.spectre);
    if (lu.spectre->lambda.size() < 2) {
        resultat.erreur = refus(chemin, tropPeuDePoints());
        return std::nullopt;
    }
    return std::move(lu.spectre);
}

// What drawing ε as absorbances adds to the curve's name and to the notes.
struct TEpsilonConverti {
    QString suffixe;
    QString note;
};

// ε or log ε made absorbances with what demande answers; nothing when the
// file is not to be added: the question cancelled (resultat.annulee) or the
// file refused (resultat.erreur). The question comes once the file is known
// to be drawable, never for a file refused anyway.
std::optional<TEpsilonConverti> convertitReference(TSpectreLu& s, const QString& chemin,
                                                   const TDemandeConditions& demande, TReferenceChargee& resultat)
{
    const TGrandeur grandeur = s.grandeur;
    // Without demande, c stays empty and annulee stays false, so the file is refused rather than
    // cancelled. With demande, an empty answer is a cancellation and sets no error.
    const std::optional<TConditionsEpsilon> c = demande ? demande(chemin, grandeur) : std::nullopt;
    resultat.annulee = demande && !c;
    if (resultat.annulee) return std::nullopt;
    // valides is checked on what the user answered.
    if (!c || !c->valides()) {
        resultat.erreur = refus(chemin, sansConditions());
        return std::nullopt;
    }
    const std::size_t ecartes = convertitEpsilon(s, *c);
    // Dropping infinite absorbances can leave fewer than two points, so the count is checked
    // again.
    if (s.lambda.size() < 2) {
        resultat.erreur = refus(chemin, tropPeuDePoints());
        return std::nullopt;
    }
    return TEpsilonConverti{suffixeEpsilon(*c), noteEpsilon(grandeur, *c, ecartes)};
}

} // namespace

TReferenceChargee chargeReference(const QString& chemin, const TDemandeConditions& demande)
{
    TReferenceChargee resultat;
    TBilanLimites bilan;
    std::optional<TSpectreLu> spectre = lisReference(chemin, resultat, bilan);
    if (!spectre) return resultat;
    TEpsilonConverti epsilon;
    // Absorbance files skip the question. Their suffix and note stay empty, so nomReference gets
    // no suffix and remarques adds no ε note.
    if (spectre->grandeur != TGrandeur::absorbance) {
        const auto converti = convertitReference(*spectre, chemin, demande, resultat);
        if (!converti) return resultat;
        epsilon = *converti;
    }
    resultat.courbe = courbe(*spectre, nomReference(*spectre, chemin, epsilon.suffixe));
    resultat.remarques = remarques(chemin, *spectre, bilan, epsilon.note);
    return resultat;
}
