"""Exact-rational model of Brokval's arithmetic: every step is rounded to the
x87 extended format (64-bit significand) or to double (53 bits) with Python's
Fractions, so it shares nothing with the C++ code or the FPU it checks."""
from fractions import Fraction as F
import math
import struct

def round_bits(x, bits):
    if x == 0: return F(0)
    s = -1 if x < 0 else 1; x = abs(x)
    e = math.floor(math.log2(x.numerator) - math.log2(x.denominator))
    # fix e so 2^e <= x < 2^(e+1)
    while F(2)**e > x: e -= 1
    while F(2)**(e+1) <= x: e += 1
    scale = F(2)**(e - bits + 1)
    q = x / scale
    n = q.numerator // q.denominator
    r = q - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    return s * n * scale
X = lambda v: round_bits(F(v), 64)
D = lambda v: round_bits(F(v), 53)
def sqrt_ext(a):
    a = F(a)
    if a == 0: return a
    # correctly rounded sqrt to 64 bits
    # scale by 4^k until floor(sqrt) has exactly 64 bits
    k = 0
    while True:
        t = a * F(4)**k
        n = math.isqrt(t.numerator // t.denominator)
        if n >= 2**64: k -= 1; continue
        if n < 2**63: k += 1; continue
        break
    t = a * F(4)**k
    # n = floor(sqrt(t)), refine: decide rounding using (n+0.5)^2 vs t
    if F(n+F(1,2))**2 < t: n += 1
    return F(n) / F(2)**k
def hexd(v):
    if isinstance(v,str): return {'INF':'7FF0000000000000','-INF':'FFF0000000000000','-NAN':'FFF8000000000000'}[v]
    return '%016X' % struct.unpack('<Q', struct.pack('<d', float(v)))[0]
def stats(X11,X12,X21,X22,Xp1,Xp2):
    p1 = D(X(F(X11,Xp1))); p2 = D(X(F(X12,Xp2)))
    se1 = D(sqrt_ext(D(X(X(X(1-p1)*p1)/Xp1))))
    se2 = D(sqrt_ext(D(X(X(X(1-p2)*p2)/Xp2))))
    diff = D(X(p1-p2))
    g1 = X(X(Xp1*p1)*X(1-p1)); g2 = X(X(Xp2*p2)*X(1-p2))
    sd = D(sqrt_ext(D(X(X(g1+g2)/(Xp1+Xp2)))))
    num = X(p1-p2)
    if sd == 0: d = 'INF' if num > 0 else ('-INF' if num < 0 else '-NAN')
    else: d = D(X(num/sd))
    pp = D(X(F(X11+X12, Xp1+Xp2)))
    spread = X(X(1-pp)*pp); rec = X(X(F(1,Xp1))+X(F(1,Xp2)))
    seDiff = D(sqrt_ext(D(X(spread*rec))))
    z = F(1.96)
    out = [p1,p2,se1,se2,diff,sd,d,pp,seDiff]
    for c,s in ((p1,se1),(p2,se2),(diff,seDiff)):
        m = X(z*s)
        out += [D(m), D(X(c-m)), D(X(m+c))]
    return out
def rhe(q):
    n = q.numerator // q.denominator; r = q - n
    if r > F(1,2) or (r == F(1,2) and n % 2 == 1): n += 1
    return n
def fixed(v, p):
    if isinstance(v, str): return '+INF' if v=='INF' else v
    neg = v < 0
    n = rhe(abs(X(v * 10**p)))
    s = str(n).rjust(p+1, '0')
    s = s[:-p] + '.' + s[-p:] if p else s
    return ('-' if neg else '') + s
def texts(vals):
    p1,p2,se1,se2,diff,sd,d,pp,seDiff,h1,l1,u1,h2,l2,u2,hd,ld,ud = vals
    return [fixed(x,6) for x in (p1,h1,l1,u1,p2,h2,l2,u2,diff,hd,ld,ud)] + [fixed(d,3)]
