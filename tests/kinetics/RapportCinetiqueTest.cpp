// "Rapport…" of the kinetics window after a run with its fit on, against the
// simulator's fading dye: the run's settings, the fit's line as the window
// shows it, the markers' texts and the curves.
#include "CinetiqueFixture.h"
#include "TextePdf.h"

#include "kinetics/TPanneauAjustement.h"
#include "rapport/TActionsRapport.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class RapportCinetique : public CinetiqueFixture {};

TEST_F(RapportCinetique, reglagesAjustementReperesEtCourbes)
{
    colorantSurLHorloge(30);
    TCinetiqueForm& c = ouvreCinetique();
    c.ajustement().AjustementCB->setChecked(true);
    bandeau().LambdaSE->setValue(650);
    prepare();
    lance();
    textesReperes_ = {QStringLiteral("ajout du réactif")};
    for (int k = 1; k <= 30; ++k) {
        tic();
        if (k == 10) barreCin().RepereBtn->click();
    }
    const QString ajustement = c.ajustement().Resultat->text();
    ASSERT_TRUE(ajustement.startsWith(QStringLiteral("Premier ordre : k = "))) << ajustement.toStdString();

    TActionsRapport& a = c.actionsRapport();
    const QString pdf = fichierSortieEssais(QStringLiteral("rapport-fenetre-cinetique.pdf"));
    QFile::remove(pdf);
    int dialogues = 0;
    a.dialogue = [&dialogues](QWidget*, const TDemandeRapport&) {
        ++dialogues;
        return std::optional<TDemandeRapport>(
            {{QStringLiteral("Décoloration"), QStringLiteral("Paul"), {}, QStringLiteral("20 °C")}, TDestinationRapport::pdf});
    };
    a.fichierPdf = [&pdf](QWidget*, const QString&) { return pdf; };
    a.RapportItem->trigger();
    ASSERT_TRUE(attendQue([&dialogues] { return dialogues > 0; }));
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();

    const QString texte = textePdf(pdf);
    ASSERT_FALSE(texte.isEmpty()) << "pdftotext (poppler-utils, scripts/setup) read nothing";
    const QString pas = QString::number(c.DeltatMesure());
    const QStringList attendus{
        QStringLiteral("Décoloration"), QStringLiteral("Opérateur : Paul"), QStringLiteral("Commentaire : 20 °C"),
        QStringLiteral("Longueur d'onde : 650 nm ; Pas de temps : %1 s ; Durée : %2 s").arg(pas).arg(c.DureeMesure()),
        // Up to its unit, whose superscripts a PDF's text may give otherwise.
        ajustement.section(QStringLiteral(" s"), 0, 0), QStringLiteral("ajout du réactif"),
        QStringLiteral("Courbe courante : %1 points").arg(nbrePoints()), QStringLiteral("Ajustement : ")};
    for (const QString& t : attendus) EXPECT_TRUE(texte.contains(t)) << t.toStdString() << "\n in: " << texte.toStdString();
}

} // namespace
