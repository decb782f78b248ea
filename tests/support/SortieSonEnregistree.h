#pragma once

#include "son/TSortieSon.h"

#include <QStringList>

#include <cstdint>
#include <vector>

// An output that records what would have been played and every call made to
// it; termine() plays the end of the sound. With muette, it refuses to play,
// as a computer without a sound card does.
class TSortieSonEnregistree : public TSortieSon {
public:
    explicit TSortieSonEnregistree(bool muette = false) : muette_(muette) {}

    bool joue(std::vector<std::int16_t> echantillons, int frequence, QString& raison) override
    {
        appels << QStringLiteral("joue");
        if (muette_) {
            raison = QStringLiteral("Aucune sortie son sur cet ordinateur.");
            return false;
        }
        joues.push_back(std::move(echantillons));
        frequences.push_back(frequence);
        return true;
    }
    void suspend() override { appels << QStringLiteral("suspend"); }
    void reprend() override { appels << QStringLiteral("reprend"); }
    void arrete() override { appels << QStringLiteral("arrete"); }
    void termine() { Q_EMIT fini(); }

    std::vector<std::vector<std::int16_t>> joues;
    std::vector<int> frequences;
    QStringList appels;

private:
    bool muette_;
};
