#!/usr/bin/python3
"""Reference values for the fitting tests, computed without GSL.

The line: closed-form least squares in exact rational arithmetic.
The first-order decay: variable projection (for a given k the model is linear
in A0 and Ainf, solved by the normal equations), k found by golden-section
search on the residual sum of squares; standard errors from (JᵀJ)⁻¹·s² with
the 3×3 inverse written out.
Prints the values that tests/maths/AjustementsTest.cpp records."""
from fractions import Fraction as F
import math

# --- the line
x = [F(v) for v in ("0.1", "0.2", "0.4", "0.6", "0.8")]
y = [F(v) for v in ("0.122", "0.241", "0.489", "0.718", "0.975")]
n = len(x)
mx, my = sum(x) / n, sum(y) / n
sxx = sum((a - mx) ** 2 for a in x)
sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
pente = sxy / sxx
ordonnee = my - pente * mx
rss = sum((b - (pente * a + ordonnee)) ** 2 for a, b in zip(x, y))
tss = sum((b - my) ** 2 for b in y)
s2 = rss / (n - 2)
print("droite pente %.15g ± %.15g" % (float(pente), math.sqrt(float(s2 / sxx))))
print("droite ordonnee %.15g ± %.15g" % (float(ordonnee), math.sqrt(float(s2 * (1 / F(n) + mx * mx / sxx)))))
print("droite r2 %.15g" % float(1 - rss / tss))

# --- the first-order decay with a fixed, deterministic noise
t = [5.0 * i for i in range(31)]
a = [0.031 + 0.781 * math.exp(-0.0154 * ti) + 0.002 * math.sin(1.7 * i + 0.3) for i, ti in enumerate(t)]


def lineaire(k):
    f = [math.exp(-k * ti) for ti in t]
    # A = A0 f + Ainf (1 - f): normal equations in (A0, Ainf)
    g = [1 - e for e in f]
    s11 = sum(e * e for e in f); s12 = sum(e * h for e, h in zip(f, g)); s22 = sum(h * h for h in g)
    b1 = sum(e * v for e, v in zip(f, a)); b2 = sum(h * v for h, v in zip(g, a))
    det = s11 * s22 - s12 * s12
    a0 = (b1 * s22 - b2 * s12) / det
    ainf = (s11 * b2 - s12 * b1) / det
    rss = sum((v - (a0 * e + ainf * h)) ** 2 for v, e, h in zip(a, f, g))
    return rss, a0, ainf


lo, hi = 0.001, 0.1
phi = (math.sqrt(5) - 1) / 2
for _ in range(200):
    m1, m2 = hi - phi * (hi - lo), lo + phi * (hi - lo)
    if lineaire(m1)[0] < lineaire(m2)[0]:
        hi = m2
    else:
        lo = m1
k = (lo + hi) / 2
rss, a0, ainf = lineaire(k)
J = [[math.exp(-k * ti), 1 - math.exp(-k * ti), -(a0 - ainf) * ti * math.exp(-k * ti)] for ti in t]
M = [[sum(r[i] * r[j] for r in J) for j in range(3)] for i in range(3)]
det = (M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) - M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0])
       + M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]))
inv_diag = [(M[1][1] * M[2][2] - M[1][2] * M[2][1]) / det, (M[0][0] * M[2][2] - M[0][2] * M[2][0]) / det,
            (M[0][0] * M[1][1] - M[0][1] * M[1][0]) / det]
s2 = rss / (len(t) - 3)
err = [math.sqrt(d * s2) for d in inv_diag]
print("ordre1 A0 %.12g ± %.6g" % (a0, err[0]))
print("ordre1 Ainf %.12g ± %.6g" % (ainf, err[1]))
print("ordre1 k %.12g ± %.6g" % (k, err[2]))
print("ordre1 ecartType %.12g" % math.sqrt(s2))

# --- a calibration: five standards (mmol/L), two unknowns
c = [F(v) for v in ("0.02", "0.04", "0.06", "0.08", "0.10")]
A = [F(v) for v in ("0.143", "0.281", "0.428", "0.566", "0.709")]
n = len(c)
mc, ma = sum(c) / n, sum(A) / n
scc = sum((v - mc) ** 2 for v in c)
pente = sum((u - mc) * (v - ma) for u, v in zip(c, A)) / scc
b = ma - pente * mc
rss = sum((v - (pente * u + b)) ** 2 for u, v in zip(c, A))
s = math.sqrt(float(rss / (n - 2)))
t975_3 = 3.182446305284263  # Student's t, 97.5 % quantile, 3 degrees of freedom (tables)
print("etalonnage pente %.15g ordonnee %.15g r2 %.15g" % (float(pente), float(b),
      float(1 - rss / sum((v - ma) ** 2 for v in A))))
print("etalonnage epsilon (1 cm, mmol/L) %.12g ± %.12g" % (float(pente) * 1000, s / math.sqrt(float(scc)) * 1000))
for y0 in (0.350, 0.612):
    x0 = (y0 - float(b)) / float(pente)
    sx0 = s / abs(float(pente)) * math.sqrt(1 + 1 / n + (y0 - float(ma)) ** 2 / (float(pente) ** 2 * float(scc)))
    print("inconnue A=%.3f c %.15g ± %.15g" % (y0, x0, t975_3 * sx0))
