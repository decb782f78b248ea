// The report's dialog as the user meets it: the last names in its fields,
// each named and explained, the last destination as the default button, and
// the destination the button pressed.
#include "SortieEssais.h"

#include "rapport/TDialogueRapport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every test starts from these names with PDF as the last destination, so PdfBtn is the default
// button unless a test changes it.
const TDemandeRapport depart{{QStringLiteral("TP 3"), QStringLiteral("Marie"), QStringLiteral("E131"),
                              QStringLiteral("cuve de 1 cm")},
                             TDestinationRapport::pdf};

TEST(DialogueRapport, champsNommesRemplisDesDerniersNoms)
{
    TDialogueRapport d(depart);
    // Each field is paired with the accessible name a screen reader announces, and each must also
    // have a tooltip.
    const std::pair<QLineEdit*, QString> champs[] = {{d.TitreED, QStringLiteral("Titre")},
                                                     {d.OperateurED, QStringLiteral("Opérateur")},
                                                     {d.EchantillonED, QStringLiteral("Échantillon")},
                                                     {d.CommentaireED, QStringLiteral("Commentaire")}};
    for (const auto& [champ, nom] : champs) {
        EXPECT_EQ(champ->accessibleName(), nom);
        EXPECT_FALSE(champ->toolTip().isEmpty()) << nom.toStdString();
    }
    for (QPushButton* b : {d.ImprimerBtn, d.PdfBtn, d.AnnulerBtn}) {
        EXPECT_FALSE(b->accessibleName().isEmpty());
        EXPECT_FALSE(b->toolTip().isEmpty()) << b->text().toStdString();
    }
    // demande() reflects the fields as filled from depart, before any typing.
    EXPECT_EQ(d.demande().noms.titre, QStringLiteral("TP 3"));
    EXPECT_EQ(d.demande().noms.commentaire, QStringLiteral("cuve de 1 cm"));
    EXPECT_TRUE(d.PdfBtn->isDefault()) << "the last destination";
    EXPECT_FALSE(d.ImprimerBtn->isDefault());
    // The dialog is shown before grab so the saved image has the laid-out dialog; it is written to
    // the test output to be checked by eye.
    d.show();
    d.grab().save(fichierSortieEssais(QStringLiteral("rapport-dialogue.png")));
}

struct CasBouton {
    const char* nom;
    // A pointer to member, so that each case picks which of the dialog's three buttons is clicked.
    QPushButton* TDialogueRapport::*bouton;
    int resultat;
    TDestinationRapport destination;
};

class BoutonsRapport : public ::testing::TestWithParam<CasBouton> {};

TEST_P(BoutonsRapport, leBoutonPresseDitOuVaLeRapport)
{
    TDialogueRapport d(depart);
    d.show();
    // The old operator is cleared and the new one typed as key events, so demande() must read the
    // field as edited, not as it came from depart.
    d.OperateurED->clear();
    QTest::keyClicks(d.OperateurED, QStringLiteral("Pierre"));
    (d.*(GetParam().bouton))->click();
    EXPECT_EQ(d.result(), GetParam().resultat);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.demande().noms.operateur, QStringLiteral("Pierre"));
    // Annuler leaves the destination at depart's pdf, the same value Pdf expects; only Imprimer
    // gives imprimante.
    EXPECT_EQ(d.demande().destination, GetParam().destination);
}

INSTANTIATE_TEST_SUITE_P(
    Boutons, BoutonsRapport,
    ::testing::Values(CasBouton{"Imprimer", &TDialogueRapport::ImprimerBtn, QDialog::Accepted, TDestinationRapport::imprimante},
                      CasBouton{"Pdf", &TDialogueRapport::PdfBtn, QDialog::Accepted, TDestinationRapport::pdf},
                      CasBouton{"Annuler", &TDialogueRapport::AnnulerBtn, QDialog::Rejected, TDestinationRapport::pdf}),
    [](const auto& info) { return std::string(info.param.nom); });

// Enter in a field presses the default button: the last destination again.
TEST(DialogueRapport, entreeReprendLaDerniereDestination)
{
    // Starting from the printer makes ImprimerBtn the default, so the result differs from what the
    // PdfBtn default would give.
    TDemandeRapport imprimante = depart;
    imprimante.destination = TDestinationRapport::imprimante;
    TDialogueRapport d(imprimante);
    d.show();
    // Return in a line edit presses the dialog's default button, which accepts the dialog and
    // records that destination.
    QTest::keyClick(d.TitreED, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.demande().destination, TDestinationRapport::imprimante);
}

} // namespace
