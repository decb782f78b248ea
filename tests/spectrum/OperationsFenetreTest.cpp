// Operations on curves in the main window: each makes a new kept curve named
// after what it is, through its small dialog or the graph's key, and leaves
// the scan, its journal and the other curves as they were.
#include "FenetreFixture.h"

#include "common/ArrondiErreur.h"

#include "graph/LecturePoint.h"
#include "graph/TSurfaceEnregistreuse.h"
#include "maths/Interpolation.h"
#include "spectrum/TActionsCourbes.h"
#include "spectrum/TActionsReference.h"
#include "spectrum/TDialogueNom.h"
#include "spectrum/TDialogueOperation.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

class OperationsFenetre : public FenetreFixture {
protected:
    void SetUp() override
    {
        FenetreFixture::SetUp();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        FenetreFixture::TearDown();
    }

    // A scan, then a straight line opened from a file as a reference.
    void scanEtReference()
    {
        ouvreFenetre();
        enregistreSpectre();
        const QString chemin = dossier_.filePath(QStringLiteral("fond.csv"));
        ecritFichierEssai(chemin, "lambda;A\n450;0,1\n650;0,5\n");
        TActionsReference& r = f().actionsReference();
        r.boiteErreur = [this](QWidget*, const QString& t) { erreurs_ << t; };
        r.boiteInformation = [](QWidget*, const QString&) {};
        ASSERT_EQ(r.ajouteFichiers({chemin}), 1);
    }

    // Boxes recorded; the dialog is the real one, driven as a user would, by
    // regle before OK.
    TActionsCourbes& actions(std::function<void(TDialogueOperation&)> regle = {})
    {
        TActionsCourbes& a = f().actionsCourbes();
        a.boiteErreur = [this](QWidget*, const QString& t) { erreurs_ << t; };
        a.boiteResultat = [this](QWidget*, const QString& t) { resultats_ << t; };
        dialogues_ = 0;
        a.dialogue = [this, regle](QWidget* parent, const TDemandeOperation& depart,
                                   const std::vector<TCourbeGraphe>& courbes) -> std::optional<TDemandeOperation> {
            TDialogueOperation d(depart, courbes, parent);
            d.avertit = [this](QWidget*, const QString& t) { avertissements_ << t; };
            ++dialogues_;
            if (regle) regle(d);
            d.Boutons->button(QDialogButtonBox::Ok)->click();
            if (d.result() != QDialog::Accepted) return std::nullopt;
            return d.demande();
        };
        return a;
    }

    void declenche(TOperation o)
    {
        f().actionsCourbes().action(o)->trigger();
        QApplication::processEvents();
    }

    QStringList legende()
    {
        TSurfaceEnregistreuse s({0, 0, 540, 499});
        f().graphe().largeurEcran = 542;
        f().graphe().Draw(s);
        QStringList t;
        for (const TPrimitiveDessin& p : s.primitives())
            if (p.genre == TPrimitiveDessin::Genre::texte) t << p.texte;
        f().PaintBox1().redessine();
        return t;
    }

    QStringList resultats_;
    QStringList avertissements_;
    int dialogues_ = 0;
};

// A scan minus a reference opened from a file: the difference on the scan's
// wavelengths, kept and named; the scan and its journal untouched. A second
// operation (smoothing, by the graph's key) on the result, and the legend
// names both.
TEST_F(OperationsFenetre, unSpectreMoinsUneReferencePuisLisseAuClavier)
{
    scanEtReference();
    Tgraphe& g = f().graphe();
    const int n = g.nbrePoints;
    ASSERT_GT(n, 20);
    const Tvecteur x = g.mondeX->valeur;
    const Tvecteur a = g.mondeAbs->valeur;
    laissePasser();
    const QByteArray journal = litFichierEssai(f().journal().chemin());

    QString courbe, moins;
    actions([&](TDialogueOperation& d) {
        courbe = d.CourbeCB->currentText();
        moins = d.AutreCB->currentText();
    });
    declenche(TOperation::difference);
    EXPECT_EQ(courbe, QStringLiteral("Courbe courante"));
    EXPECT_EQ(moins, QStringLiteral("fond")) << "the other curve offered is the last one kept";
    ASSERT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    ASSERT_EQ(g.listeDonnees.size(), 2u);
    const Tdonnees& difference = g.listeDonnees[1];
    EXPECT_EQ(difference.nom, QStringLiteral("Courbe courante − fond"));
    ASSERT_EQ(difference.nombre, n);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(difference.X[k], x[k]);
        EXPECT_NEAR(difference.A[k], a[k] - (0.1 + 0.4 * (x[k] - 450) / 200), 1e-12) << x[k];
    }
    EXPECT_EQ(f().statut(), QStringLiteral("« Courbe courante − fond » a été ajoutée aux courbes conservées."));

    f().activateWindow();
    f().PaintBox1().setFocus();
    actions([](TDialogueOperation& d) {
        d.CourbeCB->setCurrentIndex(d.CourbeCB->findText(QStringLiteral("Courbe courante − fond")));
        d.FenetreSE->setValue(7);
        d.DegreSE->setValue(2);
    });
    QTest::keyClick(&f().PaintBox1(), Qt::Key_L);
    QApplication::processEvents();
    EXPECT_EQ(dialogues_, 1) << "the graph's key opens the dialog";
    ASSERT_EQ(g.listeDonnees.size(), 3u);
    EXPECT_EQ(g.listeDonnees[2].nom, QStringLiteral("Courbe courante − fond lissée (SG 7, 2)"));

    const QStringList textes = legende();
    EXPECT_TRUE(textes.contains(QStringLiteral("Courbe courante − fond"))) << textes.join(u'|').toStdString();
    EXPECT_TRUE(textes.contains(QStringLiteral("Courbe courante − fond lissée (SG 7, 2)")));

    EXPECT_EQ(g.nbrePoints, n);
    EXPECT_EQ(g.mondeAbs->valeur, a);
    EXPECT_FALSE(g.dataSaved) << "the scan is still unkept";
    laissePasser();
    EXPECT_EQ(litFichierEssai(f().journal().chemin()), journal);
}

// Cancelled, refused, or a wavelength typed wrong: nothing is added.
TEST_F(OperationsFenetre, annulerOuMalSaisirNAjouteRien)
{
    scanEtReference();
    Tgraphe& g = f().graphe();
    TActionsCourbes& a = actions([](TDialogueOperation& d) { d.LongueursED->setText(QStringLiteral("520 ; 5x0")); });
    declenche(TOperation::ligneDeBase);
    EXPECT_EQ(avertissements_, QStringList{QStringLiteral("« 5x0 » n'est pas une longueur d'onde.")});

    a.dialogue = [](QWidget*, const TDemandeOperation&, const std::vector<TCourbeGraphe>&) { return std::nullopt; };
    declenche(TOperation::difference);

    actions([](TDialogueOperation& d) { d.LongueursED->setText(QStringLiteral("520 ; 1000,5")); });
    declenche(TOperation::ligneDeBase);
    ASSERT_EQ(erreurs_.size(), 1);
    EXPECT_TRUE(erreurs_[0].startsWith(QStringLiteral("Ligne de base impossible : 1000,5 nm est hors de la courbe")))
        << erreurs_[0].toStdString();
    EXPECT_EQ(g.listeDonnees.size(), 1u);
}

// The dialog starts from the readout's wavelength and the curve's end in
// view; the area is a text the user reads, which "Copier" puts on the clipboard.
TEST_F(OperationsFenetre, lAireSeLitEtSeCopie)
{
    scanEtReference();
    Tgraphe& g = f().graphe();
    std::vector<double> lambdas(g.mondeX->valeur.begin(), g.mondeX->valeur.begin() + g.nbrePoints);
    std::sort(lambdas.begin(), lambdas.end());
    const double debut = lambdas[5];
    const auto vraieBoite = f().actionsCourbes().boiteResultat;
    TActionsCourbes& a = actions([&](TDialogueOperation& d) {
        d.CourbeCB->setCurrentIndex(d.CourbeCB->findText(QStringLiteral("fond")));
        d.FinSE->setValue(550);
    });
    // Without the readout: the part of the view the curve covers.
    const TDemandeOperation depart = a.demandeDeDepart(TOperation::aire, std::nullopt);
    EXPECT_EQ(depart.debut, lambdas.front());
    EXPECT_EQ(depart.fin, lambdas.back());
    ASSERT_LT(lambdas.back(), g.vueAffichee().xMax);

    // The readout on the sixth point from the left, walked to by keyboard.
    f().activateWindow();
    f().PaintBox1().setFocus();
    QTest::keyClick(&f().PaintBox1(), Qt::Key_Home);
    for (int k = 0; k < 5; ++k) QTest::keyClick(&f().PaintBox1(), Qt::Key_Right);
    EXPECT_EQ(a.demandeDeDepart(TOperation::aire, std::nullopt).debut, debut);

    declenche(TOperation::aire);
    const double attendue = (550 - debut) * (0.1 + 0.4 * (debut - 450) / 200 + 0.3) / 2;
    ASSERT_EQ(resultats_.size(), 1) << erreurs_.join(u'\n').toStdString();
    EXPECT_TRUE(resultats_[0].startsWith(QStringLiteral("Aire sous « fond » de %1 à 550 nm : ").arg(nombreSaisi(debut))))
        << resultats_[0].toStdString();
    EXPECT_TRUE(resultats_[0].endsWith(nombreFixe(attendue, 2) + QStringLiteral(" A·nm"))) << resultats_[0].toStdString();
    EXPECT_EQ(g.listeDonnees.size(), 1u) << "an area is no curve";

    // The real box: "Copier" puts the text on the clipboard.
    a.boiteResultat = vraieBoite;
    QApplication::clipboard()->clear();
    QTimer attente;
    QString lu;
    QObject::connect(&attente, &QTimer::timeout, [&lu] {
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            lu = boite->text();
            for (QAbstractButton* b : boite->buttons())
                if (b->text() == QStringLiteral("Copier")) b->click();
        }
    });
    attente.start(5);
    declenche(TOperation::aire);
    attente.stop();
    EXPECT_EQ(lu, resultats_[0]);
    EXPECT_EQ(QApplication::clipboard()->text(), resultats_[0]);
}

// Aimed at a kept curve by a right click, the operation starts on it; by
// keyboard, on the current curve. "Normaliser" with a single curve asks
// nothing.
TEST_F(OperationsFenetre, laCourbeViseeEtNormaliserSansQuestion)
{
    ouvreFenetre();
    enregistreSpectre();
    TActionsCourbes& a = actions();
    declenche(TOperation::normalisation);
    EXPECT_EQ(dialogues_, 0);
    ASSERT_EQ(f().graphe().listeDonnees.size(), 1u);
    EXPECT_EQ(f().graphe().listeDonnees[0].nom, QStringLiteral("Courbe courante normalisée"));
    double maxi = -1;
    for (int k = 0; k < f().graphe().listeDonnees[0].nombre; ++k) maxi = std::max(maxi, f().graphe().listeDonnees[0].A[k]);
    EXPECT_DOUBLE_EQ(maxi, 1.0);

    QString depart;
    actions([&depart](TDialogueOperation& d) { depart = d.CourbeCB->currentText(); });
    f().courbeProche = 0;  // a right click near the kept curve, earlier
    // The graph's key: as from a menu opened by keyboard. (First: the
    // offscreen platform leaves a closed pop-up menu the active window.)
    f().activateWindow();
    f().PaintBox1().setFocus();
    std::cerr << "focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none") << " popup " << (QApplication::activePopupWidget()!=nullptr) << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none") << "\n";
    QTest::keyClick(&f().PaintBox1(), Qt::Key_L);
    QApplication::processEvents();
    EXPECT_EQ(depart, QStringLiteral("Courbe courante"));
    // Chosen in the menu after that right click: on the curve aimed at.
    QMenu& menu = f().menuGraphe();
    menu.popup(f().PaintBox1().mapToGlobal(QPoint(10, 10)));
    menu.setActiveAction(a.action(TOperation::lissage));
    QTest::keyClick(&menu, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(depart, QStringLiteral("Courbe courante normalisée"));

    EXPECT_EQ(a.demandeDeDepart(TOperation::lissage, std::nullopt).courbe, TPointLu::courante);
    EXPECT_EQ(a.demandeDeDepart(TOperation::lissage, 0).courbe, 0);
    EXPECT_EQ(a.demandeDeDepart(TOperation::lissage, 7).courbe, TPointLu::courante) << "no such curve";
    EXPECT_EQ(a.demandeDeDepart(TOperation::difference, 0).autre, 2) << "the last kept curve";
    EXPECT_EQ(a.demandeDeDepart(TOperation::difference, 2).autre, 1);
}

// A kept scan is named after its time; F2 on the graph renames it, and the
// legend says the new name. A cancel or an empty name changes nothing.
TEST_F(OperationsFenetre, renommerUneCourbeConservee)
{
    ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    Tgraphe& g = f().graphe();
    ASSERT_EQ(g.listeDonnees.size(), 1u);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Spectre \\d\\d:\\d\\d$")).match(g.listeDonnees[0].nom).hasMatch())
        << g.listeDonnees[0].nom.toStdString();
    const QString heure = g.listeDonnees[0].nom;

    TActionsCourbes& a = actions();
    QString propose;
    const auto tape = [&](const QString& nom) {
        a.dialogueNom = [&, nom](QWidget* parent, const std::vector<TCourbeGraphe>& courbes, int depart)
            -> std::optional<std::pair<int, QString>> {
            TDialogueNom d(courbes, depart, parent);
            propose = d.NomED->text();
            if (nom.isNull()) return std::nullopt;
            d.NomED->setText(nom);
            d.Boutons->button(QDialogButtonBox::Ok)->click();
            return std::make_pair(d.courbe(), d.nom());
        };
    };
    tape(QString());
    f().activateWindow();
    f().PaintBox1().setFocus();
    QTest::keyClick(&f().PaintBox1(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(propose, heure) << "the field starts from the name the curve has";
    EXPECT_EQ(g.listeDonnees[0].nom, heure);

    tape(QStringLiteral("  "));
    a.RenommerItem->trigger();
    QApplication::processEvents();
    EXPECT_EQ(erreurs_, QStringList{QStringLiteral("Nom refusé : une courbe a besoin d'un nom qui ne soit pas vide.")});
    EXPECT_EQ(g.listeDonnees[0].nom, heure);

    tape(QStringLiteral("Témoin, cuve 2"));
    a.RenommerItem->trigger();
    QApplication::processEvents();
    EXPECT_EQ(g.listeDonnees[0].nom, QStringLiteral("Témoin, cuve 2"));
    EXPECT_EQ(f().statut(), QStringLiteral("« %1 » s'appelle maintenant « Témoin, cuve 2 ».").arg(heure));
    EXPECT_TRUE(legende().contains(QStringLiteral("Témoin, cuve 2")));
    EXPECT_TRUE(g.dataSaved) << "renaming keeps the scan kept";
}

} // namespace
