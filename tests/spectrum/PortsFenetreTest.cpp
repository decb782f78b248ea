// The port list and the connect toggle of the main window.
#include "FenetreFixture.h"
#include "TPtyBrut.h"

#include "link/Commandes.h"
#include "link/TRechercheInstrument.h"
#include "spectrum/TComboPorts.h"
#include "spectrum/TDialogueChoixPort.h"

#include <QComboBox>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <vector>

class PortsFenetre : public FenetreFixture {};

TEST_F(PortsFenetre, laListeSeRefaitAChaqueOuverture)
{
    ouvreFenetre();
    TComboPorts& liste = *panneau().ComPorts;
    ASSERT_EQ(liste.count(), 1);
    // An adapter plugged in after start-up.
    ecritIni(sectionPorts({9}));
    liste.showPopup();
    liste.hidePopup();
    ASSERT_EQ(liste.count(), 2);
    EXPECT_EQ(numero(liste.itemText(1)), 9);
    EXPECT_EQ(numeroChoisi(), 7) << "the port in use stays chosen";
}

TEST_F(PortsFenetre, choisirUnAutrePortYDeplaceLaLiaisonOuverte)
{
    ecritIni(sectionPorts({9}));
    ouvreFenetre();
    connecte();
    TComboPorts& liste = *panneau().ComPorts;
    liste.setFocus();
    QTest::keyClick(&liste, Qt::Key_Down);
    EXPECT_EQ(numeroChoisi(), 9);
    EXPECT_EQ(liaison().VoieSerie.ComNumber(), 9);
    EXPECT_TRUE(liaison().VoieSerie.Open());
    barre().BlancBtn->click();
    EXPECT_TRUE(mesure().BlancFait) << "the instrument answers on the new port";
}

TEST_F(PortsFenetre, unPortQuiNeSOuvrePasLaisseLeBoutonRelacheEtDitPourquoi)
{
    ouvreFenetre();
    sim_.arrete(); // the link now leads nowhere
    barre().ConnectBtn->click();
    EXPECT_FALSE(liaison().VoieSerie.Open());
    EXPECT_FALSE(barre().ConnectBtn->isChecked());
    EXPECT_EQ(barre().ConnectBtn->text(), QStringLiteral("Connecter"));
    EXPECT_TRUE(f().statut().contains(QStringLiteral("COM7"))) << f().statut().toStdString();
    EXPECT_EQ(panneau().ComPorts->count(), 0) << "the list is rebuilt without the absent port";
}

// Port number 0 at opening: the "Select Port" dialog chooses.
TEST_F(PortsFenetre, leNumeroZeroDemandeUnPort)
{
    ecritIni("[VoieSerie]\nComNumber=0\n" + sectionPorts().replace(lien_.toLocal8Bit(), "/dev/absent-lumko"));
    ouvreFenetre();
    ASSERT_EQ(liaison().VoieSerie.ComNumber(), 0);
    ecritIni("[VoieSerie]\nComNumber=0\n" + sectionPorts());

    choixDialogue_ = -1;
    barre().ConnectBtn->click();
    ASSERT_EQ(entreesDialogue_.size(), 1);
    EXPECT_EQ(numero(entreesDialogue_.front()), 7);
    EXPECT_FALSE(liaison().VoieSerie.Open()) << "Cancel: no opening";

    choixDialogue_ = 0;
    barre().ConnectBtn->click();
    EXPECT_TRUE(liaison().VoieSerie.Open());
    EXPECT_EQ(liaison().VoieSerie.ComNumber(), 7);
}

TEST(DialogueChoixPort, montreSesTextesEtRendLeChoix)
{
    TDialogueChoixPort d({QStringLiteral("COM1"), QStringLiteral("COM4")});
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Select Port"));
    QStringList textes;
    for (QLabel* l : d.findChildren<QLabel*>()) textes << l->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("The configured serial port is not valid.")));
    EXPECT_TRUE(textes.contains(QStringLiteral("Please choose another port.")));
    d.liste()->setCurrentIndex(1);
    auto* boutons = d.findChild<QDialogButtonBox*>();
    ASSERT_NE(boutons, nullptr);
    EXPECT_EQ(boutons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    d.show();
    boutons->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.choix(), 1);
}

// ---- Finding the instrument, losing it and finding it again ---------------

// "Rechercher l'instrument" over three pseudo-terminals: COM3 stays silent,
// COM5 answers NAK, COM7 is the instrument. It is chosen, and a scan follows.
TEST_F(PortsFenetre, rechercherLInstrumentLeTrouveEtUnSpectreSuit)
{
    TPtyBrut muet(dossier_.filePath(QStringLiteral("muet")));
    TPtyBrut nak(dossier_.filePath(QStringLiteral("nak")));
    ecritIni(sectionPorts()
                 .replace("COM3=/dev/absent-lumko\n", "COM3=" + muet.esclave().toLocal8Bit() + "\n")
                 .replace("COM5=/dev/absent-lumko\n", "COM5=" + nak.esclave().toLocal8Bit() + "\n"));
    ouvreFenetre();
    ASSERT_EQ(numeroChoisi(), 3);
    liaison().recherche().setDelaiParPort(150);
    std::vector<bool> pendant;
    QObject::connect(&liaison().recherche(), &TRechercheInstrument::essai, [&] {
        pendant.push_back(panneau().RechercheBtn->isChecked() && barre().StopBtn->isEnabled()
                          && !barre().BlancBtn->isEnabled());
    });

    panneau().RechercheBtn->click();
    ASSERT_TRUE(attendQue([&] {
        muet.lit();
        if (nak.lit().contains(octetENQ)) nak.ecrit(QByteArray(1, octetNAK));
        return !liaison().rechercheEnCours();
    }));
    EXPECT_EQ(pendant, (std::vector<bool>{true, true, true})) << "pressed, Stop ready, nothing else";
    EXPECT_EQ(numeroChoisi(), 7);
    EXPECT_EQ(liaison().VoieSerie.ComNumber(), 7);
    EXPECT_EQ(f().statut(), QStringLiteral("Instrument trouvé sur COM7 : cliquer sur connecter"));
    EXPECT_FALSE(panneau().RechercheBtn->isChecked());
    EXPECT_FALSE(liaison().VoieSerie.Open()) << "the user connects";

    enregistreSpectre();
    EXPECT_GT(f().graphe().nbrePoints, 100);
    EXPECT_FALSE(panneau().RechercheBtn->isEnabled()) << "no search while connected";
}

// Stop, or the button pressed again, ends a search at once.
TEST_F(PortsFenetre, laRechercheSArreteParStopOuLeBouton)
{
    TPtyBrut muet(dossier_.filePath(QStringLiteral("muet")));
    ecritIni(sectionPorts().replace("COM3=/dev/absent-lumko\n", "COM3=" + muet.esclave().toLocal8Bit() + "\n"));
    ouvreFenetre();
    liaison().recherche().setDelaiParPort(60000);
    for (QAbstractButton* arret : {static_cast<QAbstractButton*>(barre().StopBtn),
                                   static_cast<QAbstractButton*>(panneau().RechercheBtn)}) {
        panneau().RechercheBtn->click();
        ASSERT_TRUE(attendQue([&] { return !muet.lit().isEmpty(); }));
        EXPECT_EQ(f().statut(), QStringLiteral("Recherche de l'instrument : essai de COM3"));
        arret->click();
        EXPECT_FALSE(liaison().rechercheEnCours());
        EXPECT_EQ(f().statut(), QStringLiteral("Recherche arrêtée"));
        EXPECT_FALSE(panneau().RechercheBtn->isChecked());
        EXPECT_TRUE(panneau().RechercheBtn->isEnabled());
        EXPECT_FALSE(barre().StopBtn->isEnabled());
    }
}

// The line lost while idle, while a blank waits for its end, or in the
// middle of a scan (the simulator hangs up after 20 points): "Liaison série
// perdue" is said once, whatever refreshes follow, the points stay, the port
// is listed as absent and stays chosen; the instrument back at the same
// path, "Connecter" works again.
TEST_F(PortsFenetre, uneLiaisonPerdueSeDitUneFoisEtRevientAvecLeBranchement)
{
    enum class Moment { eAuRepos, ePendantUnBlanc, ePendantUnSpectre };
    struct Cas {
        const char* nom;
        Moment moment;
    };
    for (const Cas& c : {Cas{"au repos", Moment::eAuRepos}, Cas{"pendant un blanc", Moment::ePendantUnBlanc},
                         Cas{"pendant un spectre", Moment::ePendantUnSpectre}}) {
        TConfigInstrument cfg = configRapide();
        cfg.sansFin = c.moment == Moment::ePendantUnBlanc;
        if (c.moment == Moment::ePendantUnSpectre) cfg.raccrocheApresPoints = 20;
        sim_.setConfig(cfg);
        ouvreFenetre();
        int annonces = 0;
        QObject::connect(&f(), &TFormMain::statutChange, [&](const QString& t) {
            if (t == TLiaison::textePerte) ++annonces;
        });
        connecte();
        if (c.moment == Moment::eAuRepos) sim_.raccroche();
        if (c.moment == Moment::ePendantUnBlanc) {
            aChaquePasse_ = [&](int passe) {
                if (passe == 10) sim_.raccroche();
            };
            barre().BlancBtn->click();
            aChaquePasse_ = nullptr;
        }
        if (c.moment == Moment::ePendantUnSpectre) {
            barre().BlancBtn->click();
            barre().SpectreBtn->click();
        }
        ASSERT_TRUE(attendQue([&] { return liaison().liaisonPerdue(); })) << c.nom;
        laissePasser(100);
        f().FormActivate();
        EXPECT_EQ(annonces, 1) << c.nom;
        EXPECT_EQ(f().statut(), TLiaison::textePerte) << c.nom;
        EXPECT_EQ(f().graphe().nbrePoints, c.moment == Moment::ePendantUnSpectre ? 20 : 0) << c.nom;
        EXPECT_EQ(numeroChoisi(), 7) << c.nom;
        // The list is rebuilt at the loss and at each opening; the device may
        // take a moment to leave once the line has dropped, as a real
        // adapter's node does.
        EXPECT_TRUE(attendQue([&] {
            if (panneau().ComPorts->currentText().endsWith(QStringLiteral(" (absent)"))) return true;
            panneau().ComPorts->showPopup();
            panneau().ComPorts->hidePopup();
            return false;
        })) << c.nom;
        EXPECT_EQ(numeroChoisi(), 7) << c.nom;

        // Plugged back: a new line at the same path.
        QFile::remove(lien_);
        sim_.setConfig(configRapide());
        ASSERT_TRUE(sim_.demarre(lien_.toStdString())) << sim_.erreur();
        panneau().ComPorts->showPopup();
        panneau().ComPorts->hidePopup();
        EXPECT_FALSE(panneau().ComPorts->currentText().endsWith(QStringLiteral(" (absent)"))) << c.nom;
        connecte();
        barre().BlancBtn->click();
        EXPECT_TRUE(mesure().BlancFait) << c.nom;
        EXPECT_EQ(annonces, 1) << c.nom;
        fenetre_.reset();
    }
}
