// The question asked for a file of molar absorptivities: two fields named
// for screen readers, the values offered, and only positive numbers taken,
// in the dialog itself.
#include "spectrum/TDialogueEpsilon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void tape(QLineEdit& champ, const QString& texte)
{
    champ.selectAll();
    QTest::keyClick(&champ, Qt::Key_Delete);
    QTest::keyClicks(&champ, texte);
}

TEST(DialogueEpsilon, champsNommesEtValeursProposees)
{
    TDialogueEpsilon d(QStringLiteral("Le fichier « b.jdx » donne des log ε."), {2.5e-5, 0.5});
    d.show();
    const struct {
        QWidget* champ;
        const char* nom;
    } cas[] = {{d.ConcentrationEdit, "Concentration (mol/L)"},
               {d.TrajetEdit, "Trajet optique (cm)"},
               {d.OKBtn, "OK"},
               {d.AnnulerBtn, "Annuler"}};
    for (const auto& c : cas) {
        EXPECT_EQ(c.champ->accessibleName(), QString::fromUtf8(c.nom));
        EXPECT_FALSE(c.champ->toolTip().isEmpty()) << c.nom;
    }
    EXPECT_EQ(d.ConcentrationEdit->text(), QStringLiteral("2,5e-5"));
    EXPECT_EQ(d.TrajetEdit->text(), QStringLiteral("0,5"));
    EXPECT_TRUE(d.OKBtn->isEnabled());
    EXPECT_FALSE(d.Erreur->isVisible());
}

// What is typed into either field: a positive finite number, with a comma
// or a point, in exponent form or not, or it is refused on the spot: OK
// disabled, the reason said, Enter ignored.
TEST(DialogueEpsilon, seulsDesNombresPositifsSontPris)
{
    const struct {
        bool concentration;
        const char* texte;
        double valeur;  // 0: refused
    } cas[] = {
        {true, "2,5e-5", 2.5e-5}, {true, "0.001", 1e-3},  {true, " 3E-4 ", 3e-4}, {true, "0", 0},
        {true, "-1e-4", 0},       {true, "abc", 0},       {true, "", 0},          {true, "inf", 0},
        {true, "nan", 0},         {true, "1e400", 0},     {false, "0,5", 0.5},    {false, "2", 2},
        {false, "0", 0},          {false, "-1", 0},       {false, "1 cm", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        TDialogueEpsilon d(QStringLiteral("?"), {});
        d.show();
        QLineEdit& champ = c.concentration ? *d.ConcentrationEdit : *d.TrajetEdit;
        tape(champ, QString::fromUtf8(c.texte));
        QTest::keyClick(&champ, Qt::Key_Return);
        if (c.valeur == 0) {
            EXPECT_FALSE(d.OKBtn->isEnabled());
            EXPECT_TRUE(d.Erreur->isVisible());
            EXPECT_TRUE(d.Erreur->text().startsWith(c.concentration ? QStringLiteral("La concentration doit être")
                                                                    : QStringLiteral("Le trajet optique doit être")))
                << d.Erreur->text().toStdString();
            EXPECT_FALSE(d.conditions());
            EXPECT_EQ(d.result(), QDialog::Rejected) << "Enter takes nothing refused";
            EXPECT_TRUE(d.isVisible());
        } else {
            ASSERT_TRUE(d.conditions());
            EXPECT_DOUBLE_EQ(c.concentration ? d.conditions()->concentration : d.conditions()->trajet, c.valeur);
            EXPECT_EQ(d.result(), QDialog::Accepted) << "Enter gives the values";
        }
    }
}

// The modal question as the program asks it: OK gives what was typed,
// Annuler nothing.
TEST(DialogueEpsilon, questionModale)
{
    for (const bool accepte : {true, false}) {
        QTimer::singleShot(0, [accepte] {
            auto* d = qobject_cast<TDialogueEpsilon*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            tape(*d->TrajetEdit, QStringLiteral("0,2"));
            (accepte ? d->OKBtn : d->AnnulerBtn)->click();
        });
        const std::optional<TConditionsEpsilon> r = TDialogueEpsilon::demande(nullptr, QStringLiteral("?"), {5e-4, 1});
        ASSERT_EQ(r.has_value(), accepte);
        if (accepte) {
            EXPECT_DOUBLE_EQ(r->concentration, 5e-4);
            EXPECT_DOUBLE_EQ(r->trajet, 0.2);
        }
    }
}

} // namespace
