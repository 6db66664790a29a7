#!/usr/bin/env python3
"""Independent APRC figures for the loan tests (RrsoTest.cpp).

Builds each loan's payments from the calculator's rules with Python's own calendar,
measures time in years from the loan day by counting whole years forward from it and the
remaining days over the length of the running year (366 days when it holds a 29 February,
else 365), and solves  sum(a_k (1+X)^-t_k) = P - C - F  with mpmath's secant method at
50 digits. The XIRR-style figure (days / 365) is printed beside it as a cross-check.
"""
import calendar
import datetime as dt
from decimal import Decimal, ROUND_HALF_UP, getcontext

import mpmath

mpmath.mp.dps = 50
getcontext().prec = 200


def plus_month(d):
    y, m = (d.year + 1, 1) if d.month == 12 else (d.year, d.month + 1)
    return dt.date(y, m, min(d.day, calendar.monthrange(y, m)[1]))


def plus_years(d, n):
    y = d.year + n
    return dt.date(y, d.month, min(d.day, calendar.monthrange(y, d.month)[1]))


def years(start, end):
    whole = end.year - start.year
    while whole > 0 and plus_years(start, whole) > end:
        whole -= 1
    a, b = plus_years(start, whole), plus_years(start, whole + 1)
    return mpmath.mpf(whole) + mpmath.mpf((end - a).days) / (b - a).days


def payments(suma, n, r, kind, start):
    P = mpmath.mpf(suma)
    i = mpmath.mpf(r) / 12 / 100
    q = 1 + i
    Q = q ** n
    A = (q - 1) * Q / (Q - 1) * P
    d = start
    out = []
    for k in range(1, n + 1):
        d = plus_month(d)
        if kind == "malejace":
            K = P / n if k < n else P - (n - 1) * (P / n)
            I = (n - k + 1) * K * i
        elif kind == "linia":
            K = 0 if k < n else P
            I = P * i
        else:
            I = A * (Q - q ** (k - 1)) / Q
            K = q ** (k - 1) * ((q - 1) / (Q - 1) * P)
        out.append((d, K + I))
    return out


def aprc(suma, n, r, prowizja, oplata, kind, start):
    C = Decimal(str(suma)) * Decimal(str(prowizja)) * Decimal("0.01")
    C = C.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
    net = mpmath.mpf(suma) - mpmath.mpf(str(C)) - mpmath.mpf(str(oplata))
    return solve_flows(net, payments(suma, n, r, kind, start), start)


def solve_flows(net, flows, start):
    ts = [years(start, d) for d, _ in flows]
    tx = [mpmath.mpf((d - start).days) / 365 for d, _ in flows]

    def solve(times):
        # in u = ln(1+X): the present value falls monotonically in u
        f = lambda u: sum(a * mpmath.exp(-u * t) for (_, a), t in zip(flows, times)) - net
        lo, hi = mpmath.mpf(-1), mpmath.mpf(1)
        while f(hi) > 0:
            hi *= 2
        u = mpmath.findroot(f, (lo, hi), solver="anderson")
        return mpmath.expm1(u)

    return solve(ts), solve(tx)


CASES = [
    ("decreasing, worked loan", 1000, 12, 18.5, 2, 18, "malejace", dt.date(2002, 6, 23)),
    ("fixed, worked loan", 1000, 12, 18.5, 2, 18, "stale", dt.date(2002, 6, 23)),
    ("credit line, worked loan", 1000, 12, 18.5, 2, 18, "linia", dt.date(2002, 6, 23)),
    ("clamped dates", 10000, 24, 12, 2.5, 0, "stale", dt.date(2002, 1, 31)),
    ("one instalment over 29 Feb", 1000, 1, 10, 0, 0, "stale", dt.date(2024, 2, 15)),
    ("one instalment in a leap year", 1000, 1, 24, 0, 0, "linia", dt.date(2024, 2, 15)),
    ("fees take 95%", 1000, 12, 18.5, 90, 50, "stale", dt.date(2002, 6, 23)),
    ("fees leave 1 grosz", 1000, 12, 18.5, 99, 9.99, "malejace", dt.date(2002, 6, 23)),
    ("500 instalments", 100000, 500, 7.5, 1, 100, "stale", dt.date(2020, 1, 31)),
]

def lender_example():
    """A lender's published representative example: 2 000 zł lent on 10 April 2020,
    20 zł + 120 zł charged up front, 11 x 170,30 zł and 170,28 zł monthly from 10 May
    2020."""
    start = dt.date(2020, 4, 10)
    flows, d = [], start
    for k in range(12):
        d = plus_month(d)
        flows.append((d, mpmath.mpf("170.28" if k == 11 else "170.30")))
    return solve_flows(mpmath.mpf(2000) - 140, flows, start)


if __name__ == "__main__":
    for name, *args in CASES + [("lender's example", None)]:
        x, xirr = lender_example() if args == [None] else aprc(*args)
        pct = Decimal(mpmath.nstr(x * 100, 40, min_fixed=-1000, max_fixed=1000))
        one = pct.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)
        print(f"{name}: X = {mpmath.nstr(x, 20)}  APRC {one} %  (days/365: "
              f"{mpmath.nstr(xirr * 100, 12)} %)")
