// The question asked before "Lancer", "Quitter" and "RàZ" lose a run of more
// than 10 points not exported since: what each answer lets the operation do,
// and the box itself.
#include "CinetiqueFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

namespace {

using R = TCinetiqueForm::TReponseSauvegarde;

enum class TOperation { eLancer, eQuitter, eRaz };

struct TCas {
    const char* nom;
    TOperation operation;
    R reponse;
    bool exportReussi;
    bool poursuivie; // the operation went on
};

void PrintTo(const TCas& c, std::ostream* os)
{
    *os << c.nom;
}

const TCas cas[] = {
    {"lancerOui", TOperation::eLancer, R::eOui, true, true},
    {"lancerOuiExportManque", TOperation::eLancer, R::eOui, false, false},
    {"lancerNon", TOperation::eLancer, R::eNon, true, true},
    {"lancerAnnuler", TOperation::eLancer, R::eAnnuler, true, false},
    {"quitterOui", TOperation::eQuitter, R::eOui, true, true},
    {"quitterOuiExportManque", TOperation::eQuitter, R::eOui, false, false},
    {"quitterNon", TOperation::eQuitter, R::eNon, true, true},
    {"quitterAnnuler", TOperation::eQuitter, R::eAnnuler, true, false},
    {"razOui", TOperation::eRaz, R::eOui, true, true},
    {"razOuiExportManque", TOperation::eRaz, R::eOui, false, false},
    {"razNon", TOperation::eRaz, R::eNon, true, true},
    {"razAnnuler", TOperation::eRaz, R::eAnnuler, true, false},
};

} // namespace

class QuestionSauvegarde : public CinetiqueFixture, public ::testing::WithParamInterface<TCas> {
protected:
    // A run of 15 readings: under way for "Lancer", stopped for the others.
    void run(TOperation operation)
    {
        ouvreCinetique();
        prepare();
        lance();
        while (nbrePoints() < 15) tic();
        if (operation != TOperation::eLancer) barreCin().StopBtn->click();
    }

    void presse(TOperation operation)
    {
        switch (operation) {
        case TOperation::eLancer: barreCin().StartBtn->click(); break;
        case TOperation::eQuitter: barreCin().ExitBtn->click(); break;
        case TOperation::eRaz: barreCin().ResetBtn->click(); break;
        }
        attendRepos();
    }

    // The question's box, once open (a closed one may wait for deletion).
    QMessageBox* question()
    {
        for (QMessageBox* b : cin().findChildren<QMessageBox*>())
            if (b->isVisible()) return b;
        return nullptr;
    }

    static QAbstractButton* bouton(QMessageBox& boite, const QString& texte)
    {
        for (QAbstractButton* b : boite.buttons())
            if (b->text() == texte) return b;
        return nullptr;
    }
};

TEST_P(QuestionSauvegarde, laReponseDecideDeLaSuite)
{
    const TCas& c = GetParam();
    run(c.operation);
    reponseQuestion_ = c.reponse;
    exportReussi_ = c.exportReussi;
    presse(c.operation);
    EXPECT_EQ(questions_, 1);
    EXPECT_EQ(exports_, c.reponse == R::eOui ? 1 : 0);
    switch (c.operation) {
    case TOperation::eLancer:
        EXPECT_TRUE(cin().acqEnCours());
        if (c.poursuivie) {
            EXPECT_EQ(nbrePoints(), 1) << "a new run";
        } else {
            EXPECT_EQ(nbrePoints(), 15);
            tic();
            ASSERT_EQ(nbrePoints(), 16) << "the run under way goes on";
            EXPECT_EQ(temps(15), 30.0);
        }
        break;
    case TOperation::eQuitter:
        EXPECT_EQ(cin().isVisible(), !c.poursuivie);
        EXPECT_EQ(litIni().contains("Nombre="), c.poursuivie) << "the settings are written on closing only";
        EXPECT_EQ(nbrePoints(), 15) << "closing keeps the run";
        break;
    case TOperation::eRaz:
        EXPECT_EQ(nbrePoints(), c.poursuivie ? 0 : 15);
        EXPECT_EQ(barreCin().ResetBtn->isEnabled(), !c.poursuivie);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, QuestionSauvegarde, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

// An exported run is not asked about: "RàZ" clears it at once.
TEST_F(QuestionSauvegarde, razDUneRunExporteeNeDemandeRien)
{
    run(TOperation::eRaz);
    barreCin().SaveBtn->click();
    ASSERT_TRUE(cin().run().DejaSauve);
    presse(TOperation::eRaz);
    EXPECT_EQ(questions_, 0);
    EXPECT_EQ(nbrePoints(), 0);
}

// The box itself: "Confirmer", "Sauvegarde", "Oui" (the default), "Non" and
// "Annuler" (Escape). It has no event loop of its own: the run under way
// goes on behind it.
TEST_F(QuestionSauvegarde, laBoiteEtSesTroisReponses)
{
    run(TOperation::eLancer);
    cin().questionSauvegarde = nullptr;
    presse(TOperation::eLancer);
    QPointer<QMessageBox> boite = question();
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(boite->windowTitle(), QStringLiteral("Confirmer"));
    EXPECT_EQ(boite->text(), QStringLiteral("Sauvegarde"));
    QStringList textes;
    for (QAbstractButton* b : boite->buttons()) textes << b->text();
    textes.sort();
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Annuler"), QStringLiteral("Non"), QStringLiteral("Oui")}));
    ASSERT_NE(boite->defaultButton(), nullptr);
    EXPECT_EQ(boite->defaultButton()->text(), QStringLiteral("Oui"));
    ASSERT_NE(boite->escapeButton(), nullptr);
    EXPECT_EQ(boite->escapeButton()->text(), QStringLiteral("Annuler"));
    tic();
    tic();
    EXPECT_EQ(nbrePoints(), 17) << "the run goes on behind the question";

    QTest::keyClick(boite.data(), Qt::Key_Escape);
    ASSERT_TRUE(attendQue([&] { return question() == nullptr; }, 2000));
    EXPECT_TRUE(cin().acqEnCours());
    EXPECT_EQ(nbrePoints(), 17) << "cancelled: the run under way is kept";
    EXPECT_EQ(exports_, 0);

    presse(TOperation::eLancer);
    ASSERT_NE(question(), nullptr);
    bouton(*question(), QStringLiteral("Non"))->click();
    attendRepos();
    EXPECT_EQ(nbrePoints(), 1) << "\"Non\": the new run starts";
    EXPECT_EQ(exports_, 0);

    // Closing: "Oui" whose export fails leaves the window open with its run;
    // "Non" then closes it.
    while (nbrePoints() < 15) tic();
    barreCin().StopBtn->click();
    exportReussi_ = false;
    presse(TOperation::eQuitter);
    ASSERT_NE(question(), nullptr);
    bouton(*question(), QStringLiteral("Oui"))->click();
    EXPECT_EQ(exports_, 1);
    EXPECT_TRUE(cin().isVisible());
    EXPECT_EQ(nbrePoints(), 15);
    presse(TOperation::eQuitter);
    ASSERT_NE(question(), nullptr);
    bouton(*question(), QStringLiteral("Non"))->click();
    EXPECT_FALSE(cin().isVisible());
    EXPECT_EQ(nbrePoints(), 15);
}
