# Writes the peers' values for the planning tests:
#   data/power_r.tsv        power.prop.test(strict = TRUE) (normal, n1 = n2),
#                           pwr.2p2n.test (arcsine), and the exact power of
#                           fisher.test and prop.test(correct = FALSE) summed
#                           over every outcome (fisher_r, z_exact_r);
#   data/sample_size_r.tsv  the fractional n of power.prop.test(strict = TRUE)
#                           and pwr.2p.test, whose ceiling is n1 (n1 = n2).
# Rscript reference.R ../data    (needs r-base-core, r-cran-pwr)
suppressPackageStartupMessages(library(pwr))
folder <- if (length(commandArgs(TRUE)) > 0) commandArgs(TRUE)[1] else "../data"

alphas <- c("0.05", "0.01", "0.1", "0.001", "0.2")
alternatives <- c("two-sided", "greater", "less")
proportions <- list(c("0.5", "0.75"), c("0.3", "0.2"), c("0.2", "0.3"), c("0.01", "0.05"), c("0", "0.1"),
                    c("1", "0.9"), c("0.4", "0.4"), c("0.999", "0.5"), c("0.000001", "0.001"))
sizes <- list(c(50, 50), c(10, 30), c(300, 300), c(2, 2), c(1000, 250), c(7, 2000000))
pwr_alternative <- c("two-sided" = "two.sided", "greater" = "greater", "less" = "less")

number <- function(x) if (is.na(x)) "NA" else sprintf("%.17g", x)
count <- function(n) sprintf("%.0f", n)
rows <- character(0)
row <- function(...) rows <<- c(rows, paste(..., sep = "\t"))

for (alpha in alphas) for (alternative in alternatives) for (p in proportions) for (n in sizes) {
  p1 <- as.numeric(p[1]); p2 <- as.numeric(p[2]); a <- as.numeric(alpha)
  # power.prop.test's one-sided test looks in the direction of p1 - p2
  direction <- if (p1 > p2) "greater" else "less"
  if (n[1] == n[2] && (alternative == "two-sided" || alternative == direction) && p1 != p2) {
    value <- power.prop.test(n = n[1], p1 = p1, p2 = p2, sig.level = a, strict = TRUE,
                             alternative = if (alternative == "two-sided") "two.sided" else "one.sided")$power
    row("normal", alpha, alternative, p[1], p[2], count(n[1]), count(n[2]), number(value))
  }
  value <- pwr.2p2n.test(h = ES.h(p1, p2), n1 = n[1], n2 = n[2], sig.level = a,
                         alternative = pwr_alternative[[alternative]])$power
  row("arcsine", alpha, alternative, p[1], p[2], count(n[1]), count(n[2]), number(value))
}

# Exact power by R's own tests on every outcome. A p of exactly alpha is a
# rejection; R's rounding of it is allowed for as the library does.
exact_sizes <- list(c(3, 5), c(8, 8), c(10, 15), c(1, 19), c(12, 4))
for (alpha in c("0.05", "0.1")) for (alternative in alternatives) for (n in exact_sizes) {
  a <- as.numeric(alpha)
  outcomes <- expand.grid(x1 = 0:n[1], x2 = 0:n[2])
  fisher_p <- mapply(function(x1, x2)
    fisher.test(matrix(c(x1, n[1] - x1, x2, n[2] - x2), 2), alternative = pwr_alternative[[alternative]])$p.value,
    outcomes$x1, outcomes$x2)
  z_p <- mapply(function(x1, x2) {
    m <- x1 + x2
    if (m == 0 || m == n[1] + n[2]) return(NA)
    suppressWarnings(prop.test(c(x1, x2), n, correct = FALSE, alternative = pwr_alternative[[alternative]])$p.value)
  }, outcomes$x1, outcomes$x2)
  for (p in proportions[c(1, 2, 3, 5, 7)]) {
    p1 <- as.numeric(p[1]); p2 <- as.numeric(p[2])
    probability <- dbinom(outcomes$x1, n[1], p1) * dbinom(outcomes$x2, n[2], p2)
    fisher_power <- sum(probability[fisher_p <= a * (1 + 1e-12)])
    z_power <- sum(probability[!is.na(z_p) & z_p <= a])
    row("fisher", alpha, alternative, p[1], p[2], count(n[1]), count(n[2]), number(fisher_power))
    row("z_exact", alpha, alternative, p[1], p[2], count(n[1]), count(n[2]), number(z_power))
  }
}
writeLines(c("method\talpha\talternative\tp1\tp2\tn1\tn2\tpower", rows), file.path(folder, "power_r.tsv"))

rows <- character(0)
targets <- list(c("0.5", "0.75", "0.9"), c("0.3", "0.2", "0.8"), c("0.2", "0.3", "0.8"), c("0.01", "0.05", "0.95"),
                c("0.5", "0.51", "0.9"), c("0.6", "0.4", "0.5"), c("0.1", "0.9", "0.99"))
for (alpha in c("0.05", "0.01", "0.1")) for (alternative in alternatives) for (t in targets) {
  p1 <- as.numeric(t[1]); p2 <- as.numeric(t[2]); target <- as.numeric(t[3]); a <- as.numeric(alpha)
  direction <- if (p1 > p2) "greater" else "less"
  if (alternative == "two-sided" || alternative == direction) {
    n <- power.prop.test(p1 = p1, p2 = p2, power = target, sig.level = a, strict = TRUE, tol = 1e-12,
                         alternative = if (alternative == "two-sided") "two.sided" else "one.sided")$n
    row("normal", alpha, alternative, t[1], t[2], t[3], "1", number(n))
  }
  h <- ES.h(p1, p2)
  if ((alternative == "greater" && h < 0) || (alternative == "less" && h > 0)) next
  n <- pwr.2p.test(h = h, power = target, sig.level = a, alternative = pwr_alternative[[alternative]])$n
  row("arcsine", alpha, alternative, t[1], t[2], t[3], "1", number(n))
}
writeLines(c("method\talpha\talternative\tp1\tp2\ttarget\tratio\tn", rows), file.path(folder, "sample_size_r.tsv"))
