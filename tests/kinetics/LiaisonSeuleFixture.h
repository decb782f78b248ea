#pragma once

#include "Attente.h"
#include "EssaisFenetre.h"
#include "FichiersEssai.h"
#include "HorlogeEssai.h"
#include "SortieEssais.h"

#include "graph/TServicesImpression.h"
#include "graph/Tgraphe.h"
#include "common/TPuitsPoints.h"
#include "link/THoteLiaison.h"
#include "link/TLiaison.h"
#include "mesure/TAccesMesure.h"
#include "mesure/TMesureSpectre.h"
#include "sim/TSimulateur.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>

// The link on COM7, whose device is the simulated instrument's
// pseudo-terminal, without the main window: what the kinetics window reaches
// of the instrument, through a TAccesMesure over the spectrum measurement
// that owns the link. The host stands in for the main window: its status line
// (statutPrincipal), heard from the link, is passed on to the access; its
// error box is a recorder. The instrument and the waits run as in
// FenetreFixture: no pacing, operations shortened, each wait pass 1 ms for
// real and up to 100 ms for the answer timer.
class LiaisonSeuleFixture : public ::testing::Test {
protected:
    static constexpr int portSimule = 7;

    class THoteSeul : public THoteLiaison {
    public:
        explicit THoteSeul(LiaisonSeuleFixture& essai) : essai_(essai) {}
        void ecoute(TLiaison& liaison)
        {
            QObject::connect(&liaison, &TLiaison::messageAffiche, [this](const QString& texte) {
                statut = texte;
                if (essai_.acces_) essai_.acces_->annonce(texte);
            });
        }
        int choisitPort(const QStringList&) override { return -1; }
        void afficheErreur(const QString& texte) override { essai_.erreurs_ << texte; }

        QString statut;

    private:
        LiaisonSeuleFixture& essai_;
    };

    void SetUp() override
    {
        ASSERT_TRUE(dossier_.isValid());
        sim_.setConfig(configRapide());
        ASSERT_TRUE(sim_.demarre(lien_.toStdString())) << sim_.erreur();
        ecritIni(sectionPorts());
    }

    void TearDown() override
    {
        fermeLiaison();
        sim_.arrete();
    }

    static TConfigInstrument configRapide() { return configInstrumentRapide(); }
    // The fast instrument with one fault of its own.
    static TConfigInstrument configAvec(const std::function<void(TConfigInstrument&)>& faute)
    {
        return configInstrumentAvec(faute);
    }

    // [Ports]: COM7 on the simulator, every other number on an absent device.
    QByteArray sectionPorts() const
    {
        QByteArray texte = "[Ports]\n";
        for (int n = 1; n <= 50; ++n)
            texte += "COM" + QByteArray::number(n) + "="
                     + (n == portSimule ? lien_.toLocal8Bit() : QByteArray("/dev/absent-lumko")) + "\n";
        return texte;
    }

    void ecritIni(const QByteArray& contenu) { ecritFichierEssai(ini_, contenu); }
    QByteArray litIni() const { return litFichierEssai(ini_); }

    // Created at first use, once the test has written its settings.
    TLiaison& liaison()
    {
        if (!mesure_) ouvreLiaison();
        return mesure_->liaison();
    }
    TMesureSpectre& mesure()
    {
        liaison();
        return *mesure_;
    }
    TAccesMesure& acces()
    {
        liaison();
        return *acces_;
    }

    // What the main window's status line would show.
    QString statutPrincipal() const { return hote_.statut; }

    void connecte()
    {
        liaison().ConnectBtnClick(true);
        ASSERT_TRUE(liaison().VoieSerie.Open()) << hote_.statut.toStdString();
    }

    // The access goes before the link it reaches.
    void fermeLiaison()
    {
        acces_.reset();
        mesure_.reset();
    }

    TServicesImpression impressionPdf(const QString& nom)
    {
        pdf_ = fichierSortieEssais(nom);
        return impressionPdfEssai(pdf_, erreurs_);
    }

    QTemporaryDir dossier_;
    QString ini_ = dossier_.filePath(QStringLiteral("lumko.ini"));
    QString iniCommun_;
    QString lien_ = dossier_.filePath(QStringLiteral("orvanne"));
    TSimulateur sim_;
    QStringList erreurs_;
    QString pdf_;
    THorlogeEssai horloge_;
    int passes_ = 0;
    std::function<void(int)> aChaquePasse_;

private:
    void ouvreLiaison()
    {
        mesure_ = std::make_unique<TMesureSpectre>(hote_, puits_, TCheminsIni{ini_, iniCommun_},
                                                   dossier_.filePath(QStringLiteral("journaux")));
        TLiaison& l = mesure_->liaison();
        hote_.ecoute(l);
        l.VoieSerie.setDossierDiagnostic(dossier_.path());
        l.VoieSerie.setComNumber(portSimule);
        l.setDureePasse(1);
        l.setHorloge([this] { return horloge_.maintenant(); });
        QObject::connect(&l, &TLiaison::passeTerminee, [this] {
            horloge_.passe();
            ++passes_;
            if (aChaquePasse_) aChaquePasse_(passes_);
        });
        acces_ = std::make_unique<TAccesMesure>(*mesure_);
    }

    // No spectrum is measured here.
    class TPuitsMuet : public TPuitsPoints {
    public:
        void commenceCourbe() override {}
        void ajoutePoint(int, double, double) override {}
        void remplaceCourbe(const std::array<Tvecteur, 3>&, int) override {}
    };

    THoteSeul hote_{*this};
    TPuitsMuet puits_;
    std::unique_ptr<TMesureSpectre> mesure_;
    std::unique_ptr<TAccesMesure> acces_;
};
