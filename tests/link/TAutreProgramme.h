#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>
#include <termios.h>

// Another program on a port, as most serial tools and scripts are: a child
// process that opens the path plainly (no exclusive mode, no lock file), sets
// it to 115200 baud, 8 bits, no parity, raw, and keeps it open, reading
// whatever comes, until it is told to end. It can take a flock on it too, as
// careful programs do. At the end it says what it read, how its line stood,
// then and just after it had set it, and whether it saw the line changed
// under it meanwhile.
class TAutreProgramme {
public:
    enum class TVerrou { aucun, flock };

    struct TLigne {
        termios reglages{};
        // TIOCMGET's outcome: the modem lines, or the error (a pseudo-terminal
        // has none).
        bool modemLu = false;
        int modem = 0;
        int erreurModem = 0;
    };
    struct TRapport {
        bool complet = false;
        TLigne debut;
        TLigne fin;
        // Whether the line's settings ever differed from those it set: it
        // looks at them every few milliseconds while it waits.
        bool changee = false;
        QByteArray lus;
    };

    explicit TAutreProgramme(const QString& chemin, TVerrou verrou = TVerrou::aucun);
    ~TAutreProgramme();
    TAutreProgramme(const TAutreProgramme&) = delete;
    TAutreProgramme& operator=(const TAutreProgramme&) = delete;

    // The child has the port open and set; false with the reason otherwise.
    bool pret() const { return pret_; }
    const QString& erreur() const { return erreur_; }
    pid_t pid() const { return pid_; }

    // Tells the child to end, and waits for its report and its end.
    TRapport termine();

private:
    pid_t pid_ = -1;
    int ordre_ = -1;   // ours: closing it tells the child to end
    int rapport_ = -1; // the child's reports
    bool pret_ = false;
    QString erreur_;
    TLigne debut_;
};

// Speed, character format and the processing flags: what a program that
// uses the line relies on.
bool memeLigne(const termios& a, const termios& b);

class TPtyBrut;
// Sets the line as a terminal program leaves it (115200 baud, 8 bits, line
// editing, echo, CR and LF translated) and gives it as the line took it.
termios ligneCuisinee(const TPtyBrut& ligne);
