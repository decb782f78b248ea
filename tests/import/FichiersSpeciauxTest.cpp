// Whatever a path leads to, opening it as a reference never waits: what is
// no regular file is refused and said, before it is opened and again once
// it is, so that one put in the file's place in between is refused too.
#include "TTubeNomme.h"
#include "import/ChargementReference.h"
#include "import/FichierOrdinaire.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Two semicolon-separated points with decimal commas, so a successful read gives two points.
const QByteArray spectre = "400;0,5\n500;0,25\n";

class FichiersSpeciaux : public testing::Test {
protected:
    // Paths inside the temporary directory, which is removed when the fixture is destroyed.
    QString chemin(const char* nom) const { return dossier_.filePath(QLatin1String(nom)); }

    // Uses EXPECT, not ASSERT, because gtest's ASSERT needs a void function and this one returns
    // the path. The file is written and closed when f goes out of scope.
    QString ecrit(const char* nom, const QByteArray& contenu) const
    {
        QFile f(chemin(nom));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(contenu), contenu.size());
        return f.fileName();
    }

    // The link is made even when cible does not exist, which the broken-link case relies on.
    QString lien(const char* nom, const QString& cible) const
    {
        EXPECT_TRUE(QFile::link(cible, chemin(nom)));
        return chemin(nom);
    }

    // Binding leaves a socket file at the path, and it stays after the descriptor is closed. The
    // zeroed address keeps sun_path NUL-terminated as long as the path is shorter, which EXPECT_LT
    // checks.
    QString prise(const char* nom) const
    {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const QByteArray c = QFile::encodeName(chemin(nom));
        EXPECT_LT(static_cast<std::size_t>(c.size()), sizeof adresse.sun_path);
        std::copy(c.begin(), c.end(), adresse.sun_path);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        ::close(fd);
        return chemin(nom);
    }

    // What chargeReference says, held by the pipe or not.
    QString refus(const QString& c)
    {
        // The expectation fails when retient reports the call as held; the refusal text is
        // returned either way for comparison.
        QString erreur;
        EXPECT_FALSE(tube_.retient([&] { erreur = chargeReference(c).erreur; })) << "held by " << c.toStdString();
        return erreur;
    }

    // Declared before tube_ so that it is built first: tube_'s initializer calls chemin(), which
    // needs dossier_.
    QTemporaryDir dossier_;
    TTubeNomme tube_{chemin("spectre.csv")};
};

// The expected user-facing text, which quotes only the file name, not the whole path.
QString message(const QString& nom, const char* raison)
{
    return QStringLiteral("Le fichier « %1 » n'a pas été ouvert : %2.").arg(nom, QString::fromUtf8(raison));
}

TEST_F(FichiersSpeciaux, refusesSansLesOuvrir)
{
    // Only this test calls cree() on tube_, making spectre.csv a named pipe for the first two
    // cases.
    ASSERT_TRUE(tube_.cree());
    const QString grand = ecrit("grand.csv", "");
    // One byte past the limit, so the refusal can only come from the size.
    ASSERT_TRUE(QFile::resize(grand, tailleFichierReferenceMax + 1));
    const struct {
        QString chemin;
        QString attendu;
    } cas[] = {
        {chemin("spectre.csv"), message(QStringLiteral("spectre.csv"), "c'est un tube nommé, pas un fichier ordinaire")},
        {lien("lien.jdx", chemin("spectre.csv")),
         message(QStringLiteral("lien.jdx"), "c'est un tube nommé, pas un fichier ordinaire")},
        {QStringLiteral("/dev/null"), message(QStringLiteral("null"), "c'est un périphérique, pas un fichier ordinaire")},
        {prise("prise.txt"), message(QStringLiteral("prise.txt"), "c'est une socket, pas un fichier ordinaire")},
        {dossier_.path(), message(QDir(dossier_.path()).dirName(), "c'est un dossier")},
        {lien("casse.csv", chemin("absent.csv")), message(QStringLiteral("casse.csv"), "il n'existe pas")},
        {grand, message(QStringLiteral("grand.csv"), "il est trop grand pour un spectre (plus de 64 Mo)")},
    };
    for (const auto& c : cas) EXPECT_EQ(refus(c.chemin), c.attendu);

    // bon.csv links to a regular file holding spectre, so a link that ends at a regular file is
    // followed and read.
    const QString bon = lien("bon.csv", ecrit("cible.csv", spectre));
    TReferenceChargee lue;
    EXPECT_FALSE(tube_.retient([&] { lue = chargeReference(bon); }));
    ASSERT_TRUE(lue.courbe) << lue.erreur.toStdString();
    EXPECT_EQ(lue.courbe->nombre, 2) << "a link to a regular file is read";
}

// The path examined, then something else put in its place before it is
// opened: a named pipe there would hold open() without O_NONBLOCK, and is
// seen for what it is once opened.
TEST_F(FichiersSpeciaux, remplacesEntreExamenEtOuverture)
{
    const struct {
        const char* nom;
        std::function<QString()> examine;  // the path as examined
        std::function<void(const QString&, TTubeNomme&)> remplace;
        const char* raison;  // empty: read
    } cas[] = {
        {"fichier remplacé par le tube", [&] { return ecrit("a.csv", spectre); },
         [](const QString& c, TTubeNomme& tube) { ASSERT_TRUE(tube.deplace(c)); },
         "c'est un tube nommé, pas un fichier ordinaire"},
        {"fichier remplacé par un lien vers le tube", [&] { return ecrit("b.csv", spectre); },
         [&](const QString& c, TTubeNomme&) {
             // A regular file swapped for a link to the pipe is reported as replaced, not as a
             // pipe.
             ASSERT_TRUE(QFile::remove(c));
             ASSERT_TRUE(QFile::link(chemin("tube"), c));
         },
         "il a été remplacé pendant son ouverture"},
        {"lien tourné vers le tube", [&] { return lien("c.csv", ecrit("c-cible.csv", spectre)); },
         [&](const QString& c, TTubeNomme&) {
             // Here the examined path was already a link; pointing it at the pipe is reported as a
             // named pipe.
             ASSERT_TRUE(QFile::remove(c));
             ASSERT_TRUE(QFile::link(chemin("tube"), c));
         },
         "c'est un tube nommé, pas un fichier ordinaire"},
        {"fichier remplacé par un autre fichier", [&] { return ecrit("d.csv", "1"); },
         [&](const QString& c, TTubeNomme&) {
             // The replacement is an ordinary file, so it is read and its new content is returned,
             // not "1".
             ASSERT_TRUE(QFile::remove(c));
             ecrit("d.csv", spectre);
         },
         ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // Clears the pipe path a previous case may have left, so a fresh pipe can be made there.
        // The result is ignored because the path may already be gone, as after deplace.
        QFile::remove(chemin("tube"));
        TTubeNomme tube(chemin("tube"));
        ASSERT_TRUE(tube.cree());
        const QString fichier = c.examine();
        // Every case starts from a regular file or a link to one, so the examination must find
        // nothing to refuse.
        const TExamenFichier examen = examineFichier(fichier);
        ASSERT_TRUE(examen.raison.isEmpty()) << examen.raison.toStdString();
        // An ASSERT failing inside remplace returns only from that lambda; the rest of the
        // iteration still runs.
        c.remplace(fichier, tube);
        TContenuFichier contenu;
        // lisFichierExamine gets the examination taken before the swap, so it must detect the
        // change on its own.
        EXPECT_FALSE(tube.retient([&] { contenu = lisFichierExamine(fichier, examen, tailleFichierReferenceMax); }));
        EXPECT_EQ(contenu.raison, QString::fromUtf8(c.raison));
        // A refusal carries no bytes; a read returns exactly the replacing content.
        EXPECT_EQ(contenu.octets, contenu.raison.isEmpty() ? spectre : QByteArray());
    }
}

} // namespace
