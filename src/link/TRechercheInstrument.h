#pragma once

#include "link/TGardeLigne.h"
#include "link/TOccupationPort.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstddef>
#include <vector>

class QSerialPort;
class QTimer;

// Finds the port the instrument is on: tries each candidate in turn with the
// instrument's line settings and the one byte ENQ, and takes the first that
// answers ACK within the delay. A NAK has ENQ sent again, as the command
// handshake does, at most six times; anything else is no answer.
//
// A port another process has open, as far as the system shows it
// (TOccupationPort), is passed over without being opened, and counted in
// bilan().occupes; so is one that refuses to open because it is held. One
// that does not open for another reason is passed over too. A port tried is
// held meanwhile as other programs see a port held (lock file, flock,
// exclusive mode); when its trial ends, answered or not, its settings and
// modem lines are put back as they were (TGardeLigne), and one that could not
// be is counted in bilan().nonRetablis. Each port is closed before the next
// one is tried, and none is left open at the end.
//
// Everything runs from the event loop (the serial notifications and one
// timer): the window stays alive and arrete() can end it at any moment.
class TRechercheInstrument : public QObject {
    Q_OBJECT

public:
    struct TCandidat {
        int numero;
        QString chemin;
    };

    // What the last search met besides its outcome, by port number, in the
    // order the ports were looked at.
    struct TBilan {
        std::vector<int> essayes;     // sent ENQ
        std::vector<int> occupes;     // passed over: another program holds them
        std::vector<int> nonRetablis; // tried, and their line could not be put back as it was
    };

    static constexpr int delaiParDefautMs = 400;

    explicit TRechercheInstrument(QObject* parent = nullptr);
    ~TRechercheInstrument() override;

    // How long each port has to answer.
    void setDelaiParPort(int ms);
    void lance(std::vector<TCandidat> candidats);
    // Ends the search with the port under trial closed; terminee follows.
    void arrete();
    bool enCours() const { return enCours_; }
    // Valid from terminee until the next lance.
    const TBilan& bilan() const { return bilan_; }

Q_SIGNALS:
    void essai(int numero);
    // numero: the port that answered, 0 for none; arretee: ended by arrete().
    void terminee(int numero, bool arretee);

private:
    enum class TOuverture { eOuvert, eOccupe, eEchec };

    void essaieSuivant();
    TOuverture ouvre(const TCandidat& candidat);
    void fermeEssai();
    void envoieENQ();
    void recoit();
    void finEssai();
    void conclut(int numero, bool arretee);

    QSerialPort* port_;
    QTimer* minuterie_;
    TOccupationPort occupation_;
    TGardeLigne garde_;
    TBilan bilan_;
    int delaiMs_ = delaiParDefautMs;
    std::vector<TCandidat> candidats_;
    std::size_t suivant_ = 0;
    int courant_ = 0;
    int renvois_ = 0;
    bool trouve_ = false;
    bool enCours_ = false;
};
