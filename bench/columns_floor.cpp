// The floor for brokval-calc --columns all: the same 28 columns written as
// briefly as a statistician would, in double, with Boost's beta quantiles
// and Fisher's test in R's way (Loader's binomial form, the tails summed
// from where they begin). Reads X11,X12,X21,X22,Xp1,Xp2 lines whose X11,
// X12, Xp1 and Xp2 are given; no checks. Run only by bench/columns_cost.sh:
//   brokval_columns_floor LEVEL < tables.csv
#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr double kNA = std::numeric_limits<double>::quiet_NaN();

double Stirlerr(double n) {
    if (n <= 15) return std::lgamma(n + 1) - (n + 0.5) * std::log(n) + n - 0.918938533204672741780329736406;
    const double r = 1 / (n * n);
    return (1.0 / 12 - r * (1.0 / 360 - r * (1.0 / 1260 - r / 1680))) / n;
}

double Bd0(double x, double np) {
    if (std::fabs(x - np) < 0.1 * (x + np)) {
        const double v = (x - np) / (x + np);
        double s = (x - np) * v, ej = 2 * x * v;
        for (int j = 1; j < 1000; ++j) {
            ej *= v * v;
            const double s1 = s + ej / (2 * j + 1);
            if (s1 == s) return s1;
            s = s1;
        }
    }
    return x * std::log(x / np) + np - x;
}

double LogDbinom(double x, double n, double p, double q) {
    if (x == 0) return n == 0 ? 0 : n * std::log1p(-p);
    if (x == n) return n * std::log(p);
    const double lc = Stirlerr(n) - Stirlerr(x) - Stirlerr(n - x) - Bd0(x, n * p) - Bd0(n - x, n * q);
    return lc - 0.5 * (1.8378770664093454836 + std::log(x) + std::log1p(-x / n));
}

double Fisher(double x1, double n1, double x2, double n2) {
    const double m1 = x1 + x2, N = n1 + n2;
    if (m1 == 0 || m1 == N) return 1;
    const double lo = std::max(0.0, m1 - n2), hi = std::min(n1, m1);
    const double p = m1 / N, q = 1 - p, norm = LogDbinom(m1, N, p, q);
    auto logP = [&](double k) { return LogDbinom(k, n1, p, q) + LogDbinom(m1 - k, n2, p, q) - norm; };
    auto ratio = [&](double k, int s) {
        return s > 0 ? (n1 - k) * (m1 - k) / ((k + 1) * (n2 - m1 + k + 1)) : k * (n2 - m1 + k) / ((n1 - k + 1) * (m1 - k + 1));
    };
    const double mode = std::clamp(std::floor((n1 + 1) * (m1 + 1) / (N + 2)), lo, hi);
    const double cut = logP(x1) + 1e-7;
    if (cut < -745.2 - std::log(hi - lo + 1)) return 0;
    if (logP(mode) <= cut) return 1;
    const int s = x1 > mode ? 1 : -1;
    double start = x1;
    while (logP(start - s) <= cut) start -= s;
    // the other tail begins where log P falls below the cut: Newton steps
    double other = std::clamp(2 * mode - x1, lo, hi);
    for (int i = 0; i < 60; ++i) {
        const double slope = std::log(ratio(other, -s));
        const double next = std::clamp(other + std::round((logP(other) - cut) / -slope) * -s, lo, hi);
        if (next == other) break;
        other = next;
    }
    while (other != mode && logP(other) <= cut) other += s;
    while (other * -s <= (s > 0 ? -lo : hi) && logP(other) > cut) other -= s;
    auto tail = [&](double k, int step) {
        const double end = step > 0 ? hi : lo;
        if ((k - end) * step > 0) return 0.0;
        double term = std::exp(logP(k)), sum = term;
        for (; k != end; k += step) {
            const double r = ratio(k, step);
            term *= r;
            sum += term;
            if (term * r <= 1e-17 * sum * (1 - r)) break;
        }
        return sum;
    };
    return std::min(1.0, tail(start, s) + tail(other, -s));
}

void Put(std::string& out, double v) {
    out += '\t';
    if (std::isnan(v)) { out += "NA"; return; }
    if (std::isinf(v)) { out += v > 0 ? "Inf" : "-Inf"; return; }
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace boost::math;
    using Quiet = policies::policy<policies::promote_double<false>, policies::domain_error<policies::ignore_error>,
                                   policies::overflow_error<policies::ignore_error>,
                                   policies::evaluation_error<policies::ignore_error>>;
    const double level = argc > 1 ? std::atof(argv[1]) : 0.95;
    const double alpha = 1 - level;
    const double z = quantile(normal_distribution<double>(), 1 - alpha / 2);
    const double z2 = z * z;
    std::string out;
    char line[256];
    auto wilson = [&](double x, double n, double& l, double& u) {
        const double c = (x + z2 / 2) / (n + z2), h = z * std::sqrt(x * (n - x) / n + z2 / 4) / (n + z2);
        l = x == 0 ? 0 : c - h;
        u = x == n ? 1 : c + h;
    };
    auto chi2p = [](double s) { return s != s ? kNA : gamma_q(0.5, s / 2, Quiet()); };
    while (std::fgets(line, sizeof line, stdin)) {
        long long f[6] = {-1, -1, -1, -1, -1, -1};
        const char* c = line;
        for (int i = 0; i < 6; ++i) {
            if (*c != ',' && *c != '\n') f[i] = std::strtoll(c, const_cast<char**>(&c), 10);
            if (*c == ',') ++c;
        }
        const double x1 = f[0], x2 = f[1], n1 = f[4], n2 = f[5];
        out.clear();
        for (const double v : {x1, x2, n1 - x1, n2 - x2, n1, n2}) Put(out, v);
        const double p1 = x1 / n1, p2 = x2 / n2, d = p1 - p2;
        double l1, u1, l2, u2;
        wilson(x1, n1, l1, u1);
        wilson(x2, n2, l2, u2);
        const double e1l = x1 == 0 ? 0 : ibeta_inv(x1, n1 - x1 + 1, alpha / 2, Quiet());
        const double e1u = x1 == n1 ? 1 : ibetac_inv(x1 + 1, n1 - x1, alpha / 2, Quiet());
        const double e2l = x2 == 0 ? 0 : ibeta_inv(x2, n2 - x2 + 1, alpha / 2, Quiet());
        const double e2u = x2 == n2 ? 1 : ibetac_inv(x2 + 1, n2 - x2, alpha / 2, Quiet());
        const double wh = z * std::sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2);
        const double q1 = (x1 + 1) / (n1 + 2), q2 = (x2 + 1) / (n2 + 2);
        const double ah = z * std::sqrt(q1 * (1 - q1) / (n1 + 2) + q2 * (1 - q2) / (n2 + 2));
        const double N = n1 + n2, m1 = x1 + x2, m2 = N - m1;
        const double dd = x1 * n2 - x2 * n1;
        const double zs = m1 == 0 || m2 == 0 ? kNA : dd * std::sqrt(N / (n1 * n2 * m1 * m2));
        const double yc = std::max(0.0, 2 * std::fabs(dd) - N);
        const double py = m1 == 0 || m2 == 0 ? kNA : yc == 0 ? 1 : chi2p(N * yc * yc / (4 * n1 * n2 * m1 * m2));
        const double y1 = n1 - x1, y2 = n2 - x2;
        const double rr = x1 * n2 / (x2 * n1), orr = x1 * y2 / (y1 * x2);
        const double rrs = x1 > 0 && x2 > 0 ? z * std::sqrt(1 / x1 - 1 / n1 + 1 / x2 - 1 / n2) : kNA;
        const double ors = x1 > 0 && y1 > 0 && x2 > 0 && y2 > 0 ? z * std::sqrt(1 / x1 + 1 / y1 + 1 / x2 + 1 / y2) : kNA;
        for (const double v :
             {p1, p2, d, l1, u1, l2, u2, e1l, e1u, e2l, e2u, std::max(-1.0, d - wh), std::min(1.0, d + wh),
              std::max(-1.0, d - std::hypot(p1 - l1, u2 - p2)), std::min(1.0, d + std::hypot(u1 - p1, p2 - l2)),
              std::max(-1.0, q1 - q2 - ah), std::min(1.0, q1 - q2 + ah), zs, chi2p(zs * zs), py,
              Fisher(x1, n1, x2, n2), 2 * std::asin(std::sqrt(p1)) - 2 * std::asin(std::sqrt(p2)), rr,
              rr * std::exp(-rrs), rr * std::exp(rrs), orr, orr * std::exp(-ors), orr * std::exp(ors)})
            Put(out, v);
        out[0] = '\n';
        std::fwrite(out.data() + 1, 1, out.size() - 1, stdout);
        std::fputc('\n', stdout);
    }
}
