#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>

// The answer timer's clock for tests that talk to the simulated instrument.
// Each wait pass moves it on by 100 ms, so a five-second time-out takes a
// fraction of a second; but it never runs more than ten times faster than
// real time, so a simulator thread held up for a few tens of milliseconds on
// a loaded machine is not taken for a silent instrument.
class THorlogeEssai {
public:
    THorlogeEssai() { reel_.start(); }

    std::uint32_t maintenant() const { return virtuel_; }

    void passe()
    {
        const auto plafond = static_cast<std::uint64_t>(reel_.elapsed()) * facteur;
        virtuel_ = static_cast<std::uint32_t>(
            std::max<std::uint64_t>(virtuel_, std::min<std::uint64_t>(virtuel_ + pasMs, plafond)));
    }

private:
    static constexpr std::uint64_t pasMs = 100;
    static constexpr std::uint64_t facteur = 10;
    QElapsedTimer reel_;
    std::uint32_t virtuel_ = 0;
};
