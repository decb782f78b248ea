/*
 * Compares a session read back from a file with the one that was written. It walks the current
 * curve, each kept curve, the markers, the optional zoom and the settings. Doubles go through
 * bitsDe, so the check is on their 64 bits rather than on ==: -0.0 against 0.0, which == calls
 * equal, fails here. Counts and the presence of optional parts are asserted before anything is
 * indexed, and each failure message names the curve, the column and the point.
 */
#pragma once

#include "session/TSession.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

// Two sessions compared curve by curve, each value by its bits: a negative
// zero read back as zero, or a last digit lost, is a difference.
inline std::uint64_t bitsDe(double x)
{
    return std::bit_cast<std::uint64_t>(x);
}

inline void compareColonne(const Tvecteur& lue, const Tvecteur& ecrite, int n, const std::string& quoi)
{
    // Only the first n points are compared, n being the written curve's count, so entries past it
    // are ignored. An ASSERT here ends only this helper, so compareCourbe still goes on to the
    // next column.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
        ASSERT_EQ(bitsDe(lue[i]), bitsDe(ecrite[i])) << quoi << ", point " << i << ": " << lue[i] << " / " << ecrite[i];
}

inline void compareCourbe(const Tdonnees& lue, const Tdonnees& ecrite, const std::string& quoi)
{
    // This is asserted first because the columns are then read up to ecrite.nombre. With unequal
    // counts, lue's columns would be read past its own points.
    ASSERT_EQ(lue.nombre, ecrite.nombre) << quoi;
    EXPECT_EQ(lue.nom, ecrite.nom) << quoi;
    EXPECT_EQ(lue.points, ecrite.points) << quoi;
    EXPECT_EQ(lue.pointille, ecrite.pointille) << quoi;
    compareColonne(lue.X, ecrite.X, ecrite.nombre, quoi + " λ");
    compareColonne(lue.A, ecrite.A, ecrite.nombre, quoi + " A");
    compareColonne(lue.T, ecrite.T, ecrite.nombre, quoi + " T");
}

inline void compareSessions(const TSession& lue, const TSession& ecrite)
{
    compareCourbe(lue.courante, ecrite.courante, "courante");
    // The sizes are asserted before the indexed loop, for the same reason as the point counts.
    ASSERT_EQ(lue.conservees.size(), ecrite.conservees.size());
    for (std::size_t k = 0; k < ecrite.conservees.size(); ++k)
        compareCourbe(lue.conservees[k], ecrite.conservees[k], "conservée " + std::to_string(k));
    EXPECT_EQ(lue.derniereCopieCourante, ecrite.derniereCopieCourante);
    ASSERT_EQ(lue.reperes.size(), ecrite.reperes.size());
    for (std::size_t k = 0; k < ecrite.reperes.size(); ++k) {
        EXPECT_EQ(bitsDe(lue.reperes[k].Valeur), bitsDe(ecrite.reperes[k].Valeur)) << "repère " << k;
        EXPECT_EQ(lue.reperes[k].Text, ecrite.reperes[k].Text) << "repère " << k;
    }
    // A zoom on one side only is a difference; the fields are compared only when both sides have
    // one.
    ASSERT_EQ(lue.zoom.has_value(), ecrite.zoom.has_value());
    if (ecrite.zoom) {
        EXPECT_EQ(bitsDe(lue.zoom->xMin), bitsDe(ecrite.zoom->xMin));
        EXPECT_EQ(bitsDe(lue.zoom->xMax), bitsDe(ecrite.zoom->xMax));
        EXPECT_EQ(bitsDe(lue.zoom->yMin), bitsDe(ecrite.zoom->yMin));
        EXPECT_EQ(bitsDe(lue.zoom->yMax), bitsDe(ecrite.zoom->yMax));
        EXPECT_EQ(lue.zoom->transmittance, ecrite.zoom->transmittance);
    }
    const TReglagesSession& r = lue.reglages;
    const TReglagesSession& e = ecrite.reglages;
    EXPECT_EQ(r.debut, e.debut);
    EXPECT_EQ(r.fin, e.fin);
    EXPECT_EQ(r.vitesse, e.vitesse);
    ASSERT_EQ(r.blanc.has_value(), e.blanc.has_value());
    if (e.blanc) {
        EXPECT_EQ(r.blanc->debut, e.blanc->debut);
        EXPECT_EQ(r.blanc->fin, e.blanc->fin);
    }
    EXPECT_EQ(r.transmittance, e.transmittance);
    EXPECT_EQ(r.derivees, e.derivees);
}
