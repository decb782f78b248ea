#include "import/ChargementReference.h"

#include "import/FichierOrdinaire.h"
#include "import/LectureSpectre.h"
#include "import/LimitesReference.h"

#include <QFileInfo>

#include <cmath>

namespace {

QString nomAffiche(const QString& chemin)
{
    return QStringLiteral("« %1 »").arg(QFileInfo(chemin).fileName());
}

QString refus(const QString& chemin, const QString& raison)
{
    return QStringLiteral("Le fichier %1 n'a pas été ouvert : %2.").arg(nomAffiche(chemin), raison);
}

QString tropGrand()
{
    return QStringLiteral("il est trop grand pour un spectre (plus de %1 Mo)")
        .arg(tailleFichierReferenceMax / (1024 * 1024));
}

QString messageLecture(const TErreurLecture& e)
{
    QString message = QString::fromStdString(e.message);
    while (message.endsWith(u'.')) message.chop(1);
    return e.ligne > 0 ? QStringLiteral("ligne %1, %2").arg(e.ligne).arg(message) : message;
}

std::unique_ptr<Tdonnees> courbe(const TSpectreLu& s, const QString& chemin)
{
    auto c = std::make_unique<Tdonnees>();
    const std::size_t n = s.lambda.size();
    for (std::size_t k = 0; k < n; ++k) {
        c->X[k] = s.lambda[k];
        c->A[k] = s.absorbance[k];
        c->T[k] = std::pow(10.0, -s.absorbance[k]);
    }
    c->nombre = static_cast<int>(n);
    c->nom = QFileInfo(chemin).completeBaseName();
    return c;
}

QStringList remarques(const QString& chemin, const TSpectreLu& s, const TBilanLimites& bilan)
{
    const QString nom = nomAffiche(chemin);
    QStringList r;
    for (const std::string& remarque : s.remarques) r << nom + QStringLiteral(" : ") + QString::fromStdString(remarque);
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

} // namespace

TReferenceChargee chargeReference(const QString& chemin)
{
    TReferenceChargee resultat;
    const TContenuFichier contenu = lisFichierOrdinaire(chemin, tailleFichierReferenceMax);
    if (!contenu.raison.isEmpty() || contenu.taille > tailleFichierReferenceMax) {
        resultat.erreur = refus(chemin, contenu.raison.isEmpty() ? tropGrand() : contenu.raison);
        return resultat;
    }
    const QByteArray& octets = contenu.octets;
    if (octets.size() > tailleFichierReferenceMax) {
        resultat.erreur = refus(chemin, QStringLiteral("il est trop grand pour un spectre"));
        return resultat;
    }
    const std::string extension = QFileInfo(chemin).suffix().toStdString();
    TLectureSpectre lu = lisSpectre(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                    extension);
    if (!lu.reussie()) {
        resultat.erreur = refus(chemin, messageLecture(lu.erreur));
        return resultat;
    }
    TSpectreLu& spectre = *lu.spectre;
    const TBilanLimites bilan = limiteReference(spectre);
    if (spectre.lambda.size() < 2) {
        resultat.erreur = refus(chemin, QStringLiteral("il a moins de deux points entre 190 et 1100 nm"));
        return resultat;
    }
    // Only the user knows what makes absorbances of them.
    if (spectre.grandeur != TGrandeur::absorbance) {
        resultat.erreur = refus(chemin, QStringLiteral("il donne des coefficients d'absorption molaire (ε), "
                                                       "qui ne se tracent qu'avec une concentration et un trajet optique"));
        return resultat;
    }
    resultat.courbe = courbe(spectre, chemin);
    resultat.remarques = remarques(chemin, spectre, bilan);
    return resultat;
}
