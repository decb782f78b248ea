// The link's port list and its opening, against made-up ports and real
// pseudo-terminals.
#include "TEnumerationEssai.h"
#include "TLiaisonFixture.h"
#include "TPtyBrut.h"

#include "link/EchecsOuverture.h"
#include "link/Peripheriques.h"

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

} // namespace
