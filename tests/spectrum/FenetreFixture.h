#pragma once

#include "Attente.h"
#include "EssaisFenetre.h"
#include "HorlogeEssai.h"
#include "FichiersEssai.h"
#include "SortieEssais.h"

#include "graph/TVueGraphe.h"
#include "sim/TSimulateur.h"
#include "spectrum/TBarreSpectre.h"
#include "spectrum/TFormMain.h"
#include "spectrum/TComboPorts.h"
#include "spectrum/TPanneauSpectre.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>

// The main window on COM7, whose device is the simulated instrument's
// pseudo-terminal (every other COM number names an absent device, so the
// machine's own ports do not count). The instrument works without pacing and
// its operations are shortened; the window's waits run on a virtual clock
// (each pass: 1 ms for real, up to 100 ms for the answer timer), so a
// five-second time-out takes about half a second. Error boxes, the "Select Port" dialog and
// the printer are replaced by recorders.
class FenetreFixture : public ::testing::Test {
protected:
    static constexpr int portSimule = 7;

    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        sim_.setConfig(configInstrument());
        ASSERT_TRUE(sim_.demarre(lien_.toStdString())) << sim_.erreur();
        ecritIni(sectionPorts());
    }

    void TearDown() override
    {
        fenetre_.reset();
        sim_.arrete();
    }

    static TConfigInstrument configRapide() { return configInstrumentRapide(); }
    virtual TConfigInstrument configInstrument() const { return configRapide(); }
    // The fast instrument with one fault of its own.
    static TConfigInstrument configAvec(const std::function<void(TConfigInstrument&)>& faute)
    {
        return configInstrumentAvec(faute);
    }

    // [Ports]: COM7 (and the extra numbers given) on the simulator.
    QByteArray sectionPorts(std::initializer_list<int> autres = {}) const
    {
        QByteArray texte = "[Ports]\n";
        for (int n = 1; n <= 50; ++n) {
            const bool simule = n == portSimule || std::find(autres.begin(), autres.end(), n) != autres.end();
            texte += "COM" + QByteArray::number(n) + "="
                     + (simule ? lien_.toLocal8Bit() : QByteArray("/dev/absent-lumko")) + "\n";
        }
        return texte;
    }

    void ecritIni(const QByteArray& contenu) { ecritFichierEssai(ini_, contenu); }
    QByteArray litIni() const { return litFichierEssai(ini_); }

    TFormMain& ouvreFenetre()
    {
        fenetre_ = std::make_unique<TFormMain>(TCheminsIni{ini_, iniCommun_});
        TFormMain& f = *fenetre_;
        f.boiteErreur = [this](const QString& t) { erreurs_ << t; };
        f.dialoguePort = [this](const QStringList& e) {
            entreesDialogue_ = e;
            return choixDialogue_;
        };
        f.servicesImpression = impressionPdf(QStringLiteral("fenetre-impression.pdf"));
        TLiaison& l = f.liaison();
        l.VoieSerie.setDossierDiagnostic(dossier_.path());
        l.setDureePasse(1);
        l.setHorloge([this] { return horloge_.maintenant(); });
        QObject::connect(&l, &TLiaison::passeTerminee, [this] {
            horloge_.passe();
            ++passes_;
            if (aChaquePasse_) aChaquePasse_(passes_);
        });
        f.show();
        f.setBoutons();
        return f;
    }

    TServicesImpression impressionPdf(const QString& nom)
    {
        pdf_ = fichierSortieEssais(nom);
        return impressionPdfEssai(pdf_, erreurs_);
    }

    // The COM number an entry of the port list stands for ("COM9 — ..." gives 9).
    static int numero(const QString& entree) { return TNomsPorts::numeroDe(entree); }
    int numeroChoisi() { return numero(panneau().ComPorts->currentText()); }

    TFormMain& f() { return *fenetre_; }
    TBarreSpectre& barre() { return fenetre_->barre(); }
    TPanneauSpectre& panneau() { return fenetre_->panneau(); }
    TLiaison& liaison() { return fenetre_->liaison(); }
    TMesureSpectre& mesure() { return fenetre_->mesure(); }

    void connecte()
    {
        barre().ConnectBtn->click();
        ASSERT_TRUE(liaison().VoieSerie.Open()) << f().statut().toStdString();
    }

    // Connect, blank, scan, and wait for the scan's end.
    void enregistreSpectre()
    {
        connecte();
        barre().BlancBtn->click();
        ASSERT_TRUE(mesure().BlancFait) << f().statut().toStdString();
        barre().SpectreBtn->click();
        ASSERT_TRUE(attendQue([this] { return mesure().etatSpectre == TEtatSpectre::esAttente; }));
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    // The shared file read for the keys ini_ lacks (none when empty).
    QString iniCommun_;
    QString lien_ = dossier_.filePath(QStringLiteral("orvanne"));
    TSimulateur sim_;
    std::unique_ptr<TFormMain> fenetre_;
    QStringList erreurs_;
    QStringList entreesDialogue_;
    int choixDialogue_ = -1;
    QString pdf_;
    THorlogeEssai horloge_;
    int passes_ = 0;
    std::function<void(int)> aChaquePasse_;
};
