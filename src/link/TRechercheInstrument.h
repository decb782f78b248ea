#pragma once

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
// handshake does, at most six times; anything else is no answer. A port that
// does not open (held by another program, refused) is passed over without a
// byte sent. Each port is closed before the next one is tried, and none is
// left open at the end.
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

    static constexpr int delaiParDefautMs = 400;

    explicit TRechercheInstrument(QObject* parent = nullptr);
    ~TRechercheInstrument() override;

    // How long each port has to answer.
    void setDelaiParPort(int ms);
    void lance(std::vector<TCandidat> candidats);
    // Ends the search with the port under trial closed; terminee follows.
    void arrete();
    bool enCours() const { return enCours_; }

Q_SIGNALS:
    void essai(int numero);
    // numero: the port that answered, 0 for none; arretee: ended by arrete().
    void terminee(int numero, bool arretee);

private:
    void essaieSuivant();
    bool ouvre(const QString& chemin);
    void envoieENQ();
    void recoit();
    void finEssai();
    void conclut(int numero, bool arretee);

    QSerialPort* port_;
    QTimer* minuterie_;
    int delaiMs_ = delaiParDefautMs;
    std::vector<TCandidat> candidats_;
    std::size_t suivant_ = 0;
    int courant_ = 0;
    int renvois_ = 0;
    bool trouve_ = false;
    bool enCours_ = false;
};
