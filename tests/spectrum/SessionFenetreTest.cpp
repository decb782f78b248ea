// "Enregistrer la session…" and "Ouvrir une session…" of the main graph's
// menu: an afternoon saved and opened the next day in a fresh window; a
// blank or a scan under way, a bad file, a "Non" or a cancel change nothing.
#include "ComparaisonSession.h"
#include "FenetreFixture.h"

#include "common/TFichierIni.h"
#include "session/EcritureSession.h"
#include "session/SessionGraphe.h"
#include "spectrum/TActionsReference.h"
#include "spectrum/TActionsSession.h"
#include "widgets/TGroupeRadio.h"
#include "widgets/TListeCoches.h"
#include "widgets/TSpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QRadioButton>

#include <limits>

namespace {

class SessionFenetre : public FenetreFixture {
protected:
    // The boxes and dialogs recorded instead of shown.
    TActionsSession& actions()
    {
        TActionsSession& a = f().actionsSession();
        a.boiteErreur = [this](QWidget*, const QString& t) { refus_ << t; };
        a.boiteInformation = [this](QWidget*, const QString& t) { remarques_ << t; };
        a.questionRemplacement = [this](QWidget*, const QString& t) {
            questions_ << t;
            return reponse_;
        };
        const auto dialogue = [this](QWidget*, const QString& dossier) {
            dossiersVus_ << dossier;
            return choix_;
        };
        a.dialogueEnregistrement = dialogue;
        a.dialogueOuverture = dialogue;
        return a;
    }

    // What the window shows, as a session holds it.
    TSession etatFenetre()
    {
        TSession s;
        prendDuGraphe(f().graphe(), s);
        TReglagesSession& r = s.reglages;
        r.debut = panneau().DebutSE->Value();
        r.fin = panneau().FinSE->Value();
        r.vitesse = panneau().VitesseRG->ItemIndex();
        if (mesure().BlancFait) r.blanc = TPlageBlanc{mesure().oldMin, mesure().oldMax};
        r.transmittance = panneau().YRG->ItemIndex() == 1;
        for (int k = 1; k <= 3; ++k) r.derivees[static_cast<std::size_t>(k - 1)] = panneau().deriveeCochee(k);
        return s;
    }

    QString bonneReference()
    {
        const QString chemin = dossier_.filePath(QStringLiteral("étalon.csv"));
        ecritFichierEssai(chemin, "lambda;A\n450;0,25\n500;0,5\n550;0,75\n");
        return chemin;
    }

    QString dossierSessions_ = dossier_.filePath(QStringLiteral("sessions"));
    QStringList refus_;
    QStringList remarques_;
    QStringList questions_;
    QStringList dossiersVus_;
    QString choix_;
    bool reponse_ = false;
};

// A scan kept, a reference, a second scan, markers, a zoom in transmittance,
// a derivative and the slowest speed: saved from the menu, the window
// closed, and a fresh one opens it from the folder it remembers. The curves
// come back bit for bit; the blank does not (it is the instrument's); the
// kept curves' journal is written for them, and the first window's journal,
// left for the next start-up's question, is not touched.
TEST_F(SessionFenetre, enregistreeEtRouverteDansUneFenetreNeuve)
{
    ASSERT_TRUE(QDir().mkpath(dossierSessions_));
    ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    f().actionsReference().boiteInformation = [](QWidget*, const QString&) {};
    ASSERT_EQ(f().actionsReference().ajouteFichiers({bonneReference()}), 1);
    panneau().VitesseRG->bouton(4)->click();
    panneau().AffDeriveeCB->coche(1)->click();
    panneau().YRG->bouton(1)->click();
    f().graphe().zoom = TZoom{520, 580, 0.2, 0.9, true};
    f().graphe().listeRepere = {{550.5, QStringLiteral("épaulement")}};
    const TSession avant = etatFenetre();
    ASSERT_GT(avant.courante.nombre, 100);
    ASSERT_EQ(avant.conservees.size(), 2u);
    ASSERT_TRUE(avant.reglages.blanc);

    TActionsSession& a = actions();
    choix_ = QDir(dossierSessions_).filePath(QStringLiteral("mardi.lumko"));
    a.EnregistreSessionItem->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(refus_.isEmpty()) << refus_.join(u'\n').toStdString();
    EXPECT_EQ(f().statut(), QStringLiteral("Session enregistrée dans « mardi.lumko »"));
    const QByteArray journalPremiere = litFichierEssai(f().journal().chemin());
    ASSERT_FALSE(journalPremiere.isEmpty()) << "the scan was never handed over";

    fenetre_.reset();
    EXPECT_EQ(TFichierIni(ini_).litChaine(QStringLiteral("Session"), QStringLiteral("Dossier"), QString()),
              dossierSessions_);
    ouvreFenetre();
    // Once up: its first activation refreshes the status line.
    QApplication::processEvents();
    TActionsSession& b = actions();
    choix_ = QDir(dossierSessions_).filePath(QStringLiteral("mardi.lumko"));
    b.OuvreSessionItem->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(refus_.isEmpty()) << refus_.join(u'\n').toStdString();
    EXPECT_EQ(dossiersVus_, (QStringList{QString(), dossierSessions_}));
    EXPECT_TRUE(questions_.isEmpty()) << "a fresh window has nothing to lose";

    TSession apres = etatFenetre();
    EXPECT_FALSE(apres.reglages.blanc) << "no blank of another day counts";
    apres.reglages.blanc = avant.reglages.blanc;
    compareSessions(apres, avant);
    EXPECT_EQ(f().graphe().mondeY, f().graphe().MondeTrans.get());
    EXPECT_TRUE(f().graphe().traceDer[2]);
    EXPECT_FALSE(barre().AddBtn->isEnabled()) << "the current curve is kept already";
    EXPECT_EQ(f().statut(),
              QStringLiteral("Session « mardi.lumko » ouverte : courbe courante de %1 points, 2 courbes conservées.")
                  .arg(avant.courante.nombre));

    const TConserveesRejouees journal = rejoueConservees(lisJournalFichier(f().journalConservees().chemin()));
    ASSERT_EQ(journal.courbes.size(), 2u);
    EXPECT_EQ(journal.courbes[0].nom, QStringLiteral("étalon"));
    EXPECT_EQ(journal.courbes[1].nombre, avant.courante.nombre);
    EXPECT_TRUE(journal.derniereCourante);
    EXPECT_EQ(litFichierEssai(f().journal().chemin()), journalPremiere);
    f().grab().save(fichierSortieEssais(QStringLiteral("session-rouverte.png")));
}

// Opening waits for the end of a blank or a scan: refused at once, before
// any dialog, and every point of the scan still comes into its curve and
// its journal.
TEST_F(SessionFenetre, pasDOuverturePendantUnBlancNiUnSpectre)
{
    ouvreFenetre();
    enregistreSpectre();
    const int attendus = f().graphe().nbrePoints;
    TActionsSession& a = actions();
    const QString fichier = dossier_.filePath(QStringLiteral("avant.lumko"));
    ASSERT_TRUE(a.enregistre(fichier));

    bool pendantLeBlanc = false;
    aChaquePasse_ = [&](int) {
        if (!pendantLeBlanc && mesure().etatSpectre == TEtatSpectre::esBlancEnCours) {
            pendantLeBlanc = true;
            a.OuvreSessionClick();
        }
    };
    barre().BlancBtn->click();
    QApplication::processEvents();
    ASSERT_TRUE(pendantLeBlanc);
    EXPECT_TRUE(dossiersVus_.isEmpty()) << "no dialog";

    bool ouverte = true;
    bool tentee = false;
    aChaquePasse_ = [&](int) {
        if (!tentee && mesure().etatSpectre == TEtatSpectre::esSpectreEnCours && f().graphe().nbrePoints > 5) {
            tentee = true;
            ouverte = a.ouvre(fichier);
        }
    };
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    aChaquePasse_ = nullptr;
    ASSERT_TRUE(tentee);
    EXPECT_FALSE(ouverte);
    const QString texte = TActionsSession::texteEnMesure.arg(QStringLiteral("ouverte"));
    EXPECT_EQ(refus_, (QStringList{texte, texte}));
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_EQ(f().graphe().nbrePoints, attendus);
    laissePasser();
    EXPECT_EQ(rejoue(lisJournalFichier(f().journal().chemin())).nombre, attendus);
}

// A bad file, a "Non" and a cancelled dialog leave the window and its
// journals as they were; "Oui" replaces the curves and the current curve's
// journal goes with it. Curves just opened are saved: opening again asks
// nothing.
TEST_F(SessionFenetre, rienNeChangeSansUneSessionEntiereEtUnOui)
{
    ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    TActionsSession& a = actions();
    const QString fichier = dossier_.filePath(QStringLiteral("premier.lumko"));
    ASSERT_TRUE(a.enregistre(fichier));
    const QString future = dossier_.filePath(QStringLiteral("future.lumko"));
    ecritFichierEssai(future, litFichierEssai(fichier).replace("\"version\": 1,", "\"version\": 2,"));
    barre().SpectreBtn->click();
    ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    panneau().YRG->bouton(1)->click();
    laissePasser();
    const TSession avant = etatFenetre();
    const QByteArray journal = litFichierEssai(f().journal().chemin());
    const QByteArray journalConservees = litFichierEssai(f().journalConservees().chemin());
    ASSERT_FALSE(journal.isEmpty());

    const QString question = TActionsSession::question.arg(QStringLiteral("premier.lumko"));
    const struct {
        const char* nom;
        QString choix;
        QStringList refus;
        QStringList questions;
    } cas[] = {
        {"une version plus récente", future,
         {QStringLiteral("Le fichier « future.lumko » n'a pas été ouvert : il vient d'une version plus récente de "
                         "Lumko (session de version 2, celle-ci lit la version 1).")},
         {}},
        {"la réponse Non", fichier, {}, {question}},
        {"le dialogue annulé", QString(), {}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        refus_.clear();
        questions_.clear();
        choix_ = c.choix;
        a.OuvreSessionItem->trigger();
        QApplication::processEvents();
        EXPECT_EQ(refus_, c.refus);
        EXPECT_EQ(questions_, c.questions);
        compareSessions(etatFenetre(), avant);
        EXPECT_EQ(litFichierEssai(f().journal().chemin()), journal);
        EXPECT_EQ(litFichierEssai(f().journalConservees().chemin()), journalConservees);
    }

    questions_.clear();
    reponse_ = true;
    ASSERT_TRUE(a.ouvre(fichier));
    EXPECT_EQ(questions_, QStringList{question});
    EXPECT_FALSE(QFile::exists(f().journal().chemin())) << "the replaced scan's journal went with it";
    EXPECT_EQ(panneau().YRG->ItemIndex(), 0);
    EXPECT_TRUE(f().graphe().dataSaved);

    questions_.clear();
    reponse_ = false;
    EXPECT_TRUE(a.ouvre(fichier));
    EXPECT_TRUE(questions_.isEmpty());
}

// A session that cannot be written says where and why; one written without
// a point that is not a finite number says so, and opened again asks
// nothing: what it left out could not be saved.
TEST_F(SessionFenetre, ceQuiNEstPasEcritEstDit)
{
    ouvreFenetre();
    enregistreSpectre();
    barre().AddBtn->click();
    TActionsSession& a = actions();
    const QString absent = dossier_.filePath(QStringLiteral("absent/mardi.lumko"));
    EXPECT_FALSE(a.enregistre(absent));
    EXPECT_EQ(refus_, QStringList{QStringLiteral("Impossible d'enregistrer la session « %1 » : le dossier n'existe pas.")
                                      .arg(QDir::toNativeSeparators(absent))});
    EXPECT_FALSE(QFile::exists(absent));

    f().graphe().listeDonnees.front().A[3] = std::numeric_limits<double>::quiet_NaN();
    const QString fichier = dossier_.filePath(QStringLiteral("mardi.lumko"));
    ASSERT_TRUE(a.enregistre(fichier));
    EXPECT_EQ(remarques_, QStringList{QStringLiteral("La session « mardi.lumko » est enregistrée sans un point ou "
                                                     "repère dont la valeur n'est pas un nombre fini.")});
    const int points = f().graphe().listeDonnees.front().nombre;
    reponse_ = false;
    EXPECT_TRUE(a.ouvre(fichier)) << "what could not be saved is no loss";
    EXPECT_TRUE(questions_.isEmpty());
    EXPECT_EQ(f().graphe().listeDonnees.front().nombre, points - 1);
}

} // namespace
