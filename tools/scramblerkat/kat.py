#!/usr/bin/env python3
"""Known answers for the entry scrambler, computed in exact rational arithmetic.

Emulates the 64-bit-significand rounding (nearest, ties to even) of every operation and the
6-byte real store (40-bit significand, ties away from zero, below 2^-128 gives 0) without
floating point, so the C++ generator can be checked bit for bit. Prints C++ table rows.
"""
from fractions import Fraction
import sys

ALPHABET = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
GEN_BASE = Fraction(0xCA62C1D6D2DA949, 1 << 58)  # 0xc.a62c1d6d2da949p-2
GEN_FACTOR = Fraction(9821) + Fraction(325, 1024)
HIGH_SCORE_KEY = 27183


def exponent_of(x):
    """e with 2^e <= x < 2^(e+1), for x > 0."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    elif Fraction(2) ** (e + 1) <= x:
        e += 1
    return e


def round_bits(x, bits, ties_away):
    if x == 0:
        return x
    sign = -1 if x < 0 else 1
    a = abs(x)
    ulp = Fraction(2) ** (exponent_of(a) - bits + 1)
    q, rem = divmod(a, ulp)
    half = ulp / 2
    if rem > half or (rem == half and (ties_away or q % 2 == 1)):
        q += 1
    return sign * q * ulp


def ext(x):
    return round_bits(x, 64, ties_away=False)


def store(x):
    v = round_bits(x, 40, ties_away=True)
    if v != 0 and abs(v) < Fraction(2) ** -128:
        return Fraction(0)
    if abs(v) >= Fraction(2) ** 127:
        raise OverflowError(x)
    return v


def trunc(x):
    t = int(x)  # Fraction's int() cuts toward zero
    assert -(1 << 31) <= t < (1 << 31)
    return t


def transform(text, k, alphabet=ALPHABET):
    out = bytearray(text)
    if not out:
        return bytes(out)
    r = store(abs(ext(Fraction(k) / GEN_BASE)))
    n = len(alphabet)
    for i, c in enumerate(out):
        t = r
        r = store(t - trunc(t))
        shift = trunc(ext(r * n))
        if k < 0:
            shift = -shift
        r = store(ext(ext(r * GEN_FACTOR) + GEN_BASE))
        j = alphabet.find(bytes([c]))
        if j >= 0:
            out[i] = alphabet[(j + n + shift) % n]
    return bytes(out)


def cpp(b):
    s = ""
    for c in b:
        if c in (0x22, 0x5C):
            s += "\\" + chr(c)
        elif 0x20 <= c < 0x7F:
            s += chr(c)
        else:
            s += '\\x%02x""' % c
    return '"' + s + '"'


TEXTS = [
    b"0,Mr. Tazmo",
    b"12672,Anna",
    b"-5,Bob",
    "999,Jörg Weiß - ä/ß bleiben".encode("cp1252"),
    bytes(ALPHABET) * 4 + b"0123456",  # the longest text, 255 bytes
]
# 766 and 51 are the first keys whose shifts differ (at positions 45 and 250) when the
# generator runs in double instead of extended precision.
KEYS = [HIGH_SCORE_KEY, 1, 4711, 30011, 766, 51]
DIGITS = b"0123456789"

def first_shift(k):
    r = store(abs(ext(Fraction(k) / GEN_BASE)))
    r = store(r - trunc(r))
    return trunc(ext(r * len(ALPHABET)))


if __name__ == "__main__":
    print("// default alphabet: key, text, Scramble(text)")
    for key in KEYS:
        for text in TEXTS:
            scrambled = transform(text, key)
            assert transform(scrambled, -key) == text
            print("    {%d, %s,\n     %s}," % (key, cpp(text), cpp(scrambled)))
    print("// alphabet %s, key 12345" % cpp(DIGITS))
    for text in (b"31415926535", b"2718-2818,28"):
        print("    {%s, %s}," % (cpp(text), cpp(transform(text, 12345, DIGITS))))
    print("// smallest key whose first shift is 3: %d" % next(k for k in range(1, 30012) if first_shift(k) == 3))
    sys.exit(0)
