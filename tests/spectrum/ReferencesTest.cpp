// Reference curves opened in the main window, from its pop-up menu or
// dropped onto it: kept curves named after their files, never the current
// curve; a file that cannot be read changes nothing and says why.
#include "FenetreFixture.h"
#include "TTubeNomme.h"

#include "spectrum/TActionsReference.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <optional>
#include <vector>

namespace {

class References : public FenetreFixture {
protected:
    QString ecrit(const QString& nom, const QByteArray& contenu)
    {
        const QString chemin = dossier_.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        return chemin;
    }

    QString bon(const QString& nom = QStringLiteral("étalon.csv"))
    {
        return ecrit(nom, "lambda;A\n150;1\n450;0,25\n500;0,5\n550;0,75\n");
    }

    // Boxes recorded instead of shown.
    TActionsReference& actions()
    {
        TActionsReference& a = f().actionsReference();
        a.boiteErreur = [this](QWidget*, const QString& t) { refus_ << t; };
        a.boiteInformation = [this](QWidget*, const QString& t) { remarques_ << t; };
        return a;
    }

    // A spectrum as spectral databases publish it: log ε against
    // "Wavelength (nm)", named by its title and origin.
    QString logEpsilon(const QString& nom, const QByteArray& titre = "Benz\xC3\xA8ne")
    {
        return ecrit(nom, "##TITLE=" + titre + "\r\n##JCAMP-DX=4.24\r\n##DATA TYPE=UV/VIS SPECTRUM\r\n"
                          "##ORIGIN=NIST Mass Spectrometry Data Center, Gaithersburg\r\n##XUNITS=Wavelength (nm)\r\n"
                          "##YUNITS=Logarithm epsilon\r\n##XYPOINTS=(XY..XY)\r\n250, 4\r\n255, 3.5\r\n260, 2\r\n"
                          "##END=\r\n");
    }

    // The question answered with reponse_, recorded instead of shown.
    TActionsReference& actionsEpsilon()
    {
        TActionsReference& a = actions();
        a.questionEpsilon = [this](QWidget*, const QString& explication, const TConditionsEpsilon& proposees) {
            questions_ << explication;
            proposees_.push_back(proposees);
            return reponse_;
        };
        return a;
    }

    QStringList refus_;
    QStringList remarques_;
    QStringList questions_;
    std::vector<TConditionsEpsilon> proposees_;
    std::optional<TConditionsEpsilon> reponse_;
};

// From the menu, several files at once: the good ones join the kept curves
// before the current curve's copy, the bad ones are named with their line,
// and the current curve is what the scan left.
TEST_F(References, parLeMenuLesBonsFichiersSontGardesLesAutresNommes)
{
    ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    const int points = f().graphe().nbrePoints;
    const double dernier = f().graphe().mondeAbs->valeur[static_cast<std::size_t>(points - 1)];
    ASSERT_TRUE(f().graphe().dataSaved);

    const QString coupe = ecrit(QStringLiteral("coupé.jdx"), "##TITLE=essai\n##JCAMP-DX=4.24\n##XUNITS=NANOMETERS\n"
                                                           "##YUNITS=ABSORBANCE\n##XYPOINTS=(XY..XY)\n500, 1\n");
    const QString image = ecrit(QStringLiteral("photo.csv"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    TActionsReference& a = actions();
    a.dialogue = [&](QWidget*) { return QStringList{bon(), coupe, image}; };
    a.AjouteReferenceItem->trigger();
    EXPECT_TRUE(refus_.isEmpty()) << "the box opens after the item has returned";
    QApplication::processEvents();

    const auto& conservees = f().graphe().listeDonnees;
    ASSERT_EQ(conservees.size(), 2u);
    EXPECT_EQ(conservees[0].nom, QStringLiteral("étalon"));
    EXPECT_EQ(conservees[0].nombre, 3);
    EXPECT_TRUE(conservees[1].nom.startsWith(QStringLiteral("Spectre "))) << "the current curve's copy stays last";
    EXPECT_TRUE(f().graphe().dataSaved);
    EXPECT_EQ(f().graphe().nbrePoints, points);
    EXPECT_EQ(f().graphe().mondeAbs->valeur[static_cast<std::size_t>(points - 1)], dernier);

    ASSERT_EQ(refus_.size(), 1) << "one box for every refused file";
    EXPECT_TRUE(refus_[0].contains(QStringLiteral("Le fichier « coupé.jdx » n'a pas été ouvert : le fichier s'arrête avant ##END=.")))
        << refus_[0].toStdString();
    EXPECT_TRUE(refus_[0].contains(QStringLiteral("Le fichier « photo.csv » n'a pas été ouvert : "))) << refus_[0].toStdString();
    EXPECT_EQ(remarques_, QStringList{QStringLiteral("« étalon.csv » : 1 point hors de 190 à 1100 nm a été laissé de côté.")});
}

// Whoever has no mouse opens the graph's menu, and its new item, with the
// menu key; a right click's own event does not open it twice.
TEST_F(References, leMenuDuGrapheSOuvreAuClavier)
{
    ouvreFenetre();
    TVueGraphe& vue = f().PaintBox1();
    const QPoint centre = vue.rect().center();
    QContextMenuEvent souris(QContextMenuEvent::Mouse, centre, vue.mapToGlobal(centre));
    QApplication::sendEvent(&vue, &souris);
    EXPECT_FALSE(f().GrapheMenu().isVisible());
    const struct {
        const char* nom;
        Qt::Key touche;
        Qt::KeyboardModifiers modificateurs;
    } cas[] = {{"touche Menu", Qt::Key_Menu, Qt::NoModifier}, {"Maj+F10", Qt::Key_F10, Qt::ShiftModifier}};
    for (const auto& c : cas) {
        QTest::keyClick(&vue, c.touche, c.modificateurs);
        EXPECT_TRUE(f().GrapheMenu().isVisible()) << c.nom;
        EXPECT_TRUE(f().GrapheMenu().actions().contains(f().actionsReference().AjouteReferenceItem));
        f().GrapheMenu().close();
    }
    QContextMenuEvent clavier(QContextMenuEvent::Keyboard, centre, vue.mapToGlobal(centre));
    QApplication::sendEvent(&vue, &clavier);
    EXPECT_TRUE(f().GrapheMenu().isVisible()) << "where the platform makes the key a context menu event";
    f().GrapheMenu().close();
}

TEST_F(References, annulerNeChangeRien)
{
    ouvreFenetre();
    TActionsReference& a = actions();
    a.dialogue = [](QWidget*) { return QStringList(); };
    a.AjouteReferenceItem->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(f().graphe().listeDonnees.empty());
    EXPECT_TRUE(refus_.isEmpty());
    EXPECT_TRUE(remarques_.isEmpty());
}

// Files dropped onto the window, wherever over it: taken once the drop has
// returned. A drag of anything but local files is not accepted.
TEST_F(References, fichiersDeposesSurLaFenetre)
{
    ouvreFenetre();
    actions();
    QMimeData fichiers;
    fichiers.setUrls({QUrl::fromLocalFile(bon(QStringLiteral("a.csv"))), QUrl::fromLocalFile(bon(QStringLiteral("b.csv")))});
    QMimeData toile;
    toile.setUrls({QUrl(QStringLiteral("https://exemple.org/spectre.jdx"))});
    QWidget* cible = &f().PaintBox1();
    const QPoint point = cible->rect().center();

    QDragEnterEvent refusee(point, Qt::CopyAction, &toile, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f(), &refusee);
    EXPECT_FALSE(refusee.isAccepted());

    QDragEnterEvent entree(point, Qt::CopyAction, &fichiers, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f(), &entree);
    EXPECT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(point), Qt::CopyAction, &fichiers, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f(), &depot);
    EXPECT_TRUE(depot.isAccepted());
    EXPECT_TRUE(f().graphe().listeDonnees.empty()) << "nothing read inside the drop";
    QApplication::processEvents();
    ASSERT_EQ(f().graphe().listeDonnees.size(), 2u);
    EXPECT_EQ(f().graphe().listeDonnees[0].nom, QStringLiteral("a"));
    EXPECT_EQ(f().graphe().listeDonnees[1].nom, QStringLiteral("b"));
    EXPECT_EQ(remarques_.size(), 1) << "one box for both files' remarks";
}

// A named pipe dropped among spectra (made by "mkfifo spectre.csv", say)
// is refused for what it is, without the window waiting on it, and the
// others are taken.
TEST_F(References, unTubeNommeDeposeNeRetientPasLaFenetre)
{
    ouvreFenetre();
    actions();
    const QString chemin = dossier_.filePath(QStringLiteral("spectre.csv"));
    TTubeNomme tube(chemin);
    ASSERT_TRUE(tube.cree());
    QMimeData fichiers;
    fichiers.setUrls({QUrl::fromLocalFile(chemin), QUrl::fromLocalFile(bon())});
    const QPoint point = f().PaintBox1().rect().center();
    QDragEnterEvent entree(point, Qt::CopyAction, &fichiers, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f(), &entree);
    QDropEvent depot(QPointF(point), Qt::CopyAction, &fichiers, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f(), &depot);
    EXPECT_FALSE(tube.retient([] { QApplication::processEvents(); }));
    ASSERT_EQ(f().graphe().listeDonnees.size(), 1u);
    EXPECT_EQ(f().graphe().listeDonnees[0].nom, QStringLiteral("étalon"));
    EXPECT_EQ(refus_, QStringList{QStringLiteral(
                          "Le fichier « spectre.csv » n'a pas été ouvert : c'est un tube nommé, pas un fichier ordinaire.")});
}

// During a scan: the reference joins the kept curves, and every point of
// the scan still arrives in the current curve and its journal.
TEST_F(References, pendantUnBalayage)
{
    ouvreFenetre();
    enregistreSpectre();
    const int attendus = f().graphe().nbrePoints;
    actions();
    const QString chemin = bon();
    bool ajoutee = false;
    aChaquePasse_ = [&](int) {
        if (!ajoutee && mesure().etatSpectre == TEtatSpectre::esSpectreEnCours && f().graphe().nbrePoints > 5) {
            ajoutee = f().actionsReference().ajouteFichiers({chemin}) == 1;
        }
    };
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    EXPECT_TRUE(ajoutee);
    EXPECT_EQ(f().graphe().nbrePoints, attendus);
    ASSERT_EQ(f().graphe().listeDonnees.size(), 1u);
    EXPECT_EQ(f().graphe().listeDonnees[0].nom, QStringLiteral("étalon"));
    laissePasser();
    EXPECT_EQ(rejoue(lisJournalFichier(f().journal().chemin())).nombre, attendus);
}

// Log ε opened from the menu: asked for a concentration and a path, drawn as
// A = 10^log ε × c × l with T = 10^−A, named after its title, its source and
// those values; the note says what was converted with what.
TEST_F(References, unSpectreEnLogEpsilonEstDessineEnAbsorbances)
{
    ouvreFenetre();
    TActionsReference& a = actionsEpsilon();
    const QString chemin = logEpsilon(QStringLiteral("benzène.jdx"));
    a.dialogue = [&](QWidget*) { return QStringList{chemin}; };
    reponse_ = TConditionsEpsilon{2e-5, 0.5};
    a.AjouteReferenceItem->trigger();
    QApplication::processEvents();

    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].startsWith(QStringLiteral("Le fichier « benzène.jdx » donne les logarithmes des "
                                                        "coefficients d'absorption molaire (log ε).")))
        << questions_[0].toStdString();
    EXPECT_DOUBLE_EQ(proposees_[0].concentration, 1e-4) << "the defaults, the first time";
    EXPECT_DOUBLE_EQ(proposees_[0].trajet, 1);
    ASSERT_EQ(f().graphe().listeDonnees.size(), 1u);
    const Tdonnees& c = f().graphe().listeDonnees[0];
    EXPECT_EQ(c.nom, QStringLiteral("Benzène — NIST…, ε × 2,0e-5 mol/L × 0,5 cm"));
    ASSERT_EQ(c.nombre, 3);
    const double logs[] = {4, 3.5, 2};
    for (std::size_t k = 0; k < 3; ++k) {
        const double absorbance = std::pow(10.0, logs[k]) * 2e-5 * 0.5;
        EXPECT_NEAR(c.A[k], absorbance, 1e-12) << k;
        EXPECT_NEAR(c.T[k], std::pow(10.0, -absorbance), 1e-12) << k;
    }
    EXPECT_TRUE(refus_.isEmpty()) << refus_.join(u'\n').toStdString();
    EXPECT_EQ(remarques_, QStringList{QStringLiteral("« benzène.jdx » : les valeurs de log ε ont été converties "
                                                     "en absorbances : A = 10^log ε × c × l, avec c = 2,0e-5 mol/L "
                                                     "et l = 0,5 cm.")});
    EXPECT_DOUBLE_EQ(a.conditions.concentration, 2e-5);
    EXPECT_DOUBLE_EQ(a.conditions.trajet, 0.5);
}

// Files of ε chosen together are asked about once; a cancel opens none of
// the files chosen with it, says nothing and keeps the values offered.
TEST_F(References, uneQuestionPourTousEtAnnulerNOuvreRien)
{
    ouvreFenetre();
    TActionsReference& a = actionsEpsilon();
    reponse_ = TConditionsEpsilon{1e-3, 2};
    const QStringList choisis{logEpsilon(QStringLiteral("a.jdx"), "A"), bon(), logEpsilon(QStringLiteral("b.jdx"), "B")};
    EXPECT_EQ(a.ajouteFichiers(choisis), 3);
    EXPECT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(QStringLiteral("aussi aux autres fichiers"))) << questions_[0].toStdString();
    const auto& conservees = f().graphe().listeDonnees;
    ASSERT_EQ(conservees.size(), 3u);
    EXPECT_EQ(conservees[0].nom, QStringLiteral("A — NIST…, ε × 1,0e-3 mol/L × 2 cm"));
    EXPECT_EQ(conservees[1].nom, QStringLiteral("étalon"));
    EXPECT_EQ(conservees[2].nom, QStringLiteral("B — NIST…, ε × 1,0e-3 mol/L × 2 cm"));

    questions_.clear();
    remarques_.clear();
    reponse_.reset();
    const QStringList annules{bon(QStringLiteral("c.csv")), logEpsilon(QStringLiteral("d.jdx"))};
    a.dialogue = [&](QWidget*) { return annules; };
    a.AjouteReferenceItem->trigger();
    QApplication::processEvents();
    EXPECT_EQ(questions_.size(), 1);
    EXPECT_DOUBLE_EQ(proposees_.back().concentration, 1e-3) << "the values given last";
    EXPECT_DOUBLE_EQ(proposees_.back().trajet, 2);
    EXPECT_EQ(conservees.size(), 3u) << "nothing of the cancelled choice";
    EXPECT_TRUE(refus_.isEmpty());
    EXPECT_TRUE(remarques_.isEmpty());
    EXPECT_DOUBLE_EQ(a.conditions.concentration, 1e-3);
}

// The values given last are offered again after the program has ended and
// started again, through its settings file; what is no positive number
// there gives the defaults.
TEST_F(References, lesValeursDonneesSurviventALaFenetre)
{
    ouvreFenetre();
    reponse_ = TConditionsEpsilon{2.5e-5, 0.5};
    actionsEpsilon().ajouteFichiers({logEpsilon(QStringLiteral("a.jdx"))});
    fenetre_.reset();
    EXPECT_TRUE(erreurs_.isEmpty()) << erreurs_.join(u'\n').toStdString();
    EXPECT_TRUE(litIni().contains("[Reference]\r\nConcentration=2.5E-05\r\nTrajet=0.5\r\n")) << litIni().constData();

    ouvreFenetre();
    actionsEpsilon().ajouteFichiers({logEpsilon(QStringLiteral("b.jdx"))});
    ASSERT_EQ(proposees_.size(), 2u);
    EXPECT_DOUBLE_EQ(proposees_[1].concentration, 2.5e-5);
    EXPECT_DOUBLE_EQ(proposees_[1].trajet, 0.5);
    fenetre_.reset();

    for (const QByteArray& mauvais :
         {QByteArray("Concentration=-1\nTrajet=0\n"), QByteArray("Concentration=abc\nTrajet=inf\n")}) {
        ecritIni("[Reference]\n" + mauvais + sectionPorts());
        ouvreFenetre();
        EXPECT_DOUBLE_EQ(f().actionsReference().conditions.concentration, 1e-4) << mauvais.constData();
        EXPECT_DOUBLE_EQ(f().actionsReference().conditions.trajet, 1) << mauvais.constData();
        fenetre_.reset();
    }
}

} // namespace
