# The four score intervals of brokval-calc (mn, mee, rr_mn, or_mn) as a
# statistician would write them in R, vectorised over the whole file: the
# restricted maximum likelihood estimates in closed form (the cubic of
# Miettinen and Nurminen, Farrington and Manning for p1 - p2; the quadratics
# for p1 / p2 and the odds ratio) and each bound by bisection over all tables
# at once, to about 1e-12 in the difference and in the log of a ratio. The
# same method as score_peer.py. Run only by bench/columns_cost.sh:
#   Rscript score_peer.R LEVEL tables.csv [mn,mee,rr_mn,or_mn] > out.tsv
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
level <- as.numeric(args[1])
d <- fread(args[2], header = FALSE, col.names = c("X11", "X12", "X21", "X22", "Xp1", "Xp2"))
families <- if (length(args) > 2) strsplit(args[3], ",")[[1]] else c("mn", "mee", "rr_mn", "or_mn")
x1 <- as.numeric(d$X11); x2 <- as.numeric(d$X12); n1 <- as.numeric(d$Xp1); n2 <- as.numeric(d$Xp2)
z <- qnorm(1 - (1 - level) / 2)
N <- n1 + n2; m1 <- x1 + x2
mn_factor <- N / (N - 1)
steps_diff <- 42  # 2 / 2^42: 5e-13 in the difference
steps_log <- 48   # 120 / 2^48: 4e-13 in the log of a ratio

# The edge between outside_at and inside_at where inside(t) turns true.
bisect <- function(inside, outside_at, inside_at, steps) {
  a <- outside_at; b <- inside_at
  for (i in seq_len(steps)) {
    m <- (a + b) / 2
    ins <- inside(m)
    b <- ifelse(ins, m, b)
    a <- ifelse(ins, a, m)
  }
  (a + b) / 2
}

# p1 - p2: the restricted MLE from Farrington and Manning's cubic.
restricted_p1 <- function(d) {
  theta <- n2 / n1
  p1h <- x1 / n1; p2h <- x2 / n2
  a <- 1 + theta
  b <- -(1 + theta + p1h + theta * p2h + d * (theta + 2))
  c <- d * d + d * (2 * p1h + theta + 1) + p1h + theta * p2h
  e <- -p1h * d * (1 + d)
  v <- b^3 / (27 * a^3) - b * c / (6 * a * a) + e / (2 * a)
  u <- sign(v) * sqrt(pmax(b * b / (9 * a * a) - c / (3 * a), 0))
  u3 <- u^3
  ratio <- pmin(pmax(ifelse(u3 != 0, v / u3, 0), -1), 1)
  w <- (pi + acos(ratio)) / 3
  p1t <- 2 * u * cos(w) - b / (3 * a)
  pmin(pmax(p1t, pmax(0, d)), pmin(1, 1 + d))
}

difference_interval <- function(factor) {
  est <- x1 / n1 - x2 / n2
  zf <- z * z * factor
  inside <- function(d) {
    p1t <- restricted_p1(d); p2t <- p1t - d
    (est - d)^2 <= zf * (p1t * (1 - p1t) / n1 + p2t * (1 - p2t) / n2)
  }
  lo <- bisect(inside, rep(-1, length(est)), est, steps_diff)
  hi <- bisect(inside, rep(1, length(est)), est, steps_diff)
  list(ifelse(est == -1, -1, lo), ifelse(est == 1, 1, hi))
}

# Ratios: the lower bound by bisection in log r below the estimate; the upper
# is 1 over the lower bound of the table with its groups exchanged.
ratio_lower <- function(inside, est, guess) {
  top <- ifelse(is.finite(est), log(ifelse(est > 0, est, 1)), log(guess) + 60)
  low <- ifelse(is.finite(est), top - 120, log(guess) - 60)
  r <- exp(bisect(function(t) inside(exp(t)), low, top, steps_log))
  ifelse(est == 0, 0, r)
}

# p_b~ the smaller root of N r p^2 - (r (na + a2) + a1 + nb) p + (a1 + a2).
risk_ratio_lower <- function(a1, na, a2, nb, zf) {
  inside <- function(r) {
    A <- r * (na + a2); B <- a1 + nb
    root <- sqrt((A - B)^2 + 4 * r * (na - a1) * (nb - a2))
    pb <- 2 * (a1 + a2) / (A + B + root)
    pa <- pmin(1, r * pb)
    (a1 / na - r * a2 / nb)^2 <= zf * (pa * (1 - pa) / na + r * r * pb * (1 - pb) / nb)
  }
  est <- ifelse(a2 == 0, Inf, (a1 * nb) / (a2 * na))
  ratio_lower(inside, est, pmax(2 * a1 * nb / na, 1e-300))
}

# p_b~ the root in [0, 1] of nb (r - 1) p^2 + (na r + nb - m (r - 1)) p - m,
# the margins kept.
odds_ratio_lower <- function(a1, na, a2, nb, zf) {
  m <- a1 + a2
  inside <- function(r) {
    A <- nb * (r - 1)
    B <- na * r + nb - m * (r - 1)
    # B^2 + 4 A m, written as a sum of two terms that are never negative
    root <- sqrt((r * (na - m) + nb - m)^2 + 4 * m * r * (na + nb - m))
    pb <- ifelse(B > 0, 2 * m / (B + root), (root - B) / (2 * A))
    eb <- nb * pb; ea <- m - eb
    v1 <- pmax(ea, 0) * pmax(na - ea, 0) / na
    v2 <- pmax(eb, 0) * pmax(nb - eb, 0) / nb
    harmonic <- ifelse(v1 + v2 == 0, 0, v1 * v2 / (v1 + v2))
    (a1 - ea)^2 <= zf * harmonic
  }
  ya <- na - a1; yb <- nb - a2
  est <- ifelse(ya * a2 == 0, Inf, (a1 * yb) / (ya * a2))
  ratio_lower(inside, est, (a1 + 0.5) * (yb + 0.5) / ((ya + 0.5) * (a2 + 0.5)))
}

ratio_interval <- function(lower, undefined) {
  zf <- z * z * mn_factor
  lo <- lower(x1, n1, x2, n2, zf)
  hi <- 1 / lower(x2, n2, x1, n1, zf)
  list(ifelse(undefined, 0, lo), ifelse(undefined, Inf, hi))
}

out <- list(x1, x2, n1 - x1, n2 - x2, n1, n2)
for (family in families) {
  bounds <- switch(family,
    mn = difference_interval(mn_factor),
    mee = difference_interval(rep(1, length(N))),
    rr_mn = ratio_interval(risk_ratio_lower, m1 == 0),
    or_mn = ratio_interval(odds_ratio_lower, m1 == 0 | m1 == N),
    stop("score_peer.R: unknown family ", family))
  out <- c(out, bounds)
}
fwrite(as.data.table(out), sep = "\t", na = "NA", col.names = FALSE)
