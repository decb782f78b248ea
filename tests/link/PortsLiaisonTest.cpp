// The link's port list and its opening, against made-up ports and real
// pseudo-terminals.
#include "TAutreProgramme.h"
#include "TEnumerationEssai.h"
#include "TLiaisonFixture.h"
#include "TPtyBrut.h"

#include "link/Commandes.h"
#include "link/EchecsOuverture.h"
#include "link/Peripheriques.h"
#include "sim/TSimulateur.h"

#include <QFileInfo>
#include <QSerialPort>

#include <cerrno>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Counts the openings of the files it watches (symbolic links followed).
class TGuetteurOuvertures {
public:
    TGuetteurOuvertures() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~TGuetteurOuvertures() { ::close(fd_); }
    TGuetteurOuvertures(const TGuetteurOuvertures&) = delete;
    TGuetteurOuvertures& operator=(const TGuetteurOuvertures&) = delete;

    bool guette(const QString& chemin)
    {
        return ::inotify_add_watch(fd_, QFile::encodeName(chemin).constData(), IN_OPEN) >= 0;
    }
    int ouvertures()
    {
        alignas(inotify_event) char tampon[4096];
        int n = 0;
        for (;;) {
            const ssize_t lu = ::read(fd_, tampon, sizeof tampon);
            if (lu <= 0) return n;
            for (ssize_t i = 0; i < lu;) {
                const auto* e = reinterpret_cast<const inotify_event*>(tampon + i);
                if ((e->mask & IN_OPEN) != 0) ++n;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
};

class PortsLiaisonTest : public TLiaisonFixture {
protected:
    std::shared_ptr<TEnumerationEssai> systeme_ = std::make_shared<TEnumerationEssai>();
};

// Building the list opens nothing: opening a port toggles its DTR and RTS,
// which resets some boards. Opening it for real is seen, which shows the
// watch works.
TEST_F(PortsLiaisonTest, LaListeNOuvreAucunPeripherique)
{
    TPtyBrut a(dossier_.filePath(u"a"_s));
    TPtyBrut b(dossier_.filePath(u"b"_s));
    ASSERT_TRUE(a.ok() && b.ok());
    ecritPorts(seulement({{3, a.esclave()}, {5, b.esclave()}}));
    TGuetteurOuvertures guetteur;
    ASSERT_TRUE(guetteur.guette(a.esclave()) && guetteur.guette(b.esclave()));

    liaison_.listePorts();
    for (int n = 1; n <= TNomsPorts::numeroMax; ++n) liaison_.portExiste(n);
    EXPECT_EQ(THoteEssai::numeros(hote_.entrees), (std::vector<int>{3, 5}));
    EXPECT_EQ(guetteur.ouvertures(), 0);

    liaison_.ConnectBtnClick(true);
    ASSERT_TRUE(liaison_.VoieSerie.Open());
    EXPECT_GE(guetteur.ouvertures(), 1);
}

// "Connecter" on a port that does not open says why and what to do, and the
// status line keeps it past later refreshes.
TEST_F(PortsLiaisonTest, UnPortQuiNeSOuvrePasDitQuoiFaire)
{
    TPtyBrut tenu(dossier_.filePath(u"tenu"_s));
    ASSERT_TRUE(tenu.ok());
    QSerialPort autreProgramme;
    autreProgramme.setPortName(QFileInfo(tenu.esclave()).canonicalFilePath());
    ASSERT_TRUE(autreProgramme.open(QIODevice::ReadWrite));
    systeme_->branche(ftdi(), TPresence::eRefuse, u"dialout"_s);
    liaison_.setEnumeration(systeme_);
    // The made-up ports stand for the system's: its own are not seen.
    ecritPorts({{7, tenu.esclave()}, {9, u"/dev/absent-lumko"_s}});

    const std::pair<quint16, QString> cas[] = {
        {17, texteEchecOuverture({17, u"/dev/ttyUSB0"_s, TCauseEchec::eRefuse, u"dialout"_s, nomUtilisateur(), {}})},
        {7, texteEchecOuverture({7, tenu.esclave(), TCauseEchec::eOccupe, {}, {}, {}})},
        {9, texteEchecOuverture({9, u"/dev/absent-lumko"_s, TCauseEchec::eAbsent, {}, {}, {}})},
    };
    for (const auto& [numero, texte] : cas) {
        liaison_.VoieSerie.setComNumber(numero);
        liaison_.ConnectBtnClick(true);
        EXPECT_FALSE(liaison_.VoieSerie.Open()) << numero;
        EXPECT_EQ(hote_.statut, texte) << hote_.statut.toStdString();
        liaison_.StopBtnClick();
        EXPECT_EQ(hote_.statut, texte) << "kept past a refresh";
    }
    EXPECT_TRUE(hote_.statut.contains(u"COM9"_s));
    EXPECT_TRUE(hote_.erreurs.isEmpty()) << "no message box";
}

// Picking a USB adapter in the list records it by its by-id name.
TEST_F(PortsLiaisonTest, ChoisirUnAdaptateurLeRetientParSonNomStable)
{
    systeme_->branche(ftdi());
    liaison_.setEnumeration(systeme_);
    ecritPorts({{7, u"/dev/absent-lumko"_s}});
    liaison_.listePorts();
    ASSERT_EQ(hote_.entrees, QStringList{u"COM17 — ttyUSB0 (FTDI FT232R USB UART, n° A50285BI)"_s});
    liaison_.ComPortsChange(hote_.entrees.front());
    EXPECT_EQ(liaison_.VoieSerie.ComNumber(), 17);
    EXPECT_EQ(liaison_.nomPort(17), parIdFtdi);
    QFile f(ini_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("COM17=" + parIdFtdi.toLocal8Bit()));
}

// "Rechercher l'instrument" names, after its outcome, whatever that is, the
// ports it left alone because another program has them open, and a port it
// could not give back as it found it.
TEST_F(PortsLiaisonTest, LaRechercheNommeLesPortsUtilisesAilleurs)
{
    TSimulateur sim;
    const QString lienSim = dossier_.filePath(u"instrument"_s);
    ASSERT_TRUE(sim.demarre(lienSim.toStdString())) << sim.erreur();
    TPtyBrut a(dossier_.filePath(u"a"_s));
    TPtyBrut b(dossier_.filePath(u"b"_s));
    TPtyBrut muet(dossier_.filePath(u"muet"_s));
    TPtyBrut perdu(dossier_.filePath(u"perdu"_s));
    TAutreProgramme surA(a.esclave());
    TAutreProgramme surB(b.esclave());
    ASSERT_TRUE(surA.pret() && surB.pret()) << surA.erreur().toStdString() << surB.erreur().toStdString();
    liaison_.setEnumeration(systeme_);
    liaison_.recherche().setDelaiParPort(100);
    // COM6's line goes as soon as it is tried.
    QObject::connect(&liaison_.recherche(), &TRechercheInstrument::essai, [&perdu](int numero) {
        if (numero == 6) perdu.raccroche();
    });

    struct TCas {
        std::vector<std::pair<int, QString>> ports;
        QString message;
    };
    const TCas cas[] = {
        {{{3, a.esclave()}, {7, lienSim}},
         u"Instrument trouvé sur COM7 : cliquer sur connecter ; port utilisé par un autre programme, non essayé : COM3"_s},
        {{{3, a.esclave()}, {4, b.esclave()}, {5, muet.esclave()}},
         u"Aucun port n'a répondu comme l'instrument ; ports utilisés par un autre programme, non essayés : COM3, COM4"_s},
        {{{3, a.esclave()}, {4, b.esclave()}},
         u"Aucun port série libre à essayer ; ports utilisés par un autre programme, non essayés : COM3, COM4"_s},
        {{{3, a.esclave()}, {6, perdu.esclave()}},
         u"Aucun port n'a répondu comme l'instrument ; port utilisé par un autre programme, non essayé : COM3 ; "
         u"réglages d'origine non rétablis sur COM6"_s},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        ecritPorts(seulement(c.ports));
        liaison_.basculeRecherche();
        ASSERT_TRUE(attendQue([&] {
            muet.lit();
            return !liaison_.rechercheEnCours();
        }));
        EXPECT_EQ(liaison_.messageImpose(), c.message);
    }
    EXPECT_TRUE(a.lit().isEmpty());
    EXPECT_TRUE(b.lit().isEmpty());
    for (TAutreProgramme* autre : {&surA, &surB}) {
        const TAutreProgramme::TRapport rapport = autre->termine();
        EXPECT_TRUE(rapport.complet);
        EXPECT_FALSE(rapport.changee);
    }
}

} // namespace
