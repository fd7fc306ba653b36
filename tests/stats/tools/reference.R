# Writes data/reference_r.tsv: R's values for every table of data/tables.tsv,
# with the rules Brokval follows where R is silent or differs (NA for a
# group without observations, exact ends at x = 0 and x = n, NA for the tests
# when one category is empty, the ratio rules at zero counts).
#
#     Rscript reference.R ../data/tables.tsv > ../data/reference_r.tsv
#
# Needs r-base-core, r-cran-epitools and r-cran-pwr. fisher.test is left out
# (an empty field) where R cannot take the table: N above 2^31 - 1, or a
# support too long to hold.
suppressPackageStartupMessages({ library(epitools); library(pwr) })
# riskratio.wald and oddsratio.wald also run fisher.test and chisq.test for
# their p-values, which large tables cannot pass; only their estimates and
# intervals are used here, so the p-values are left out.
assignInNamespace("tab2by2.test", function(x, correction = FALSE) list(p.value = NA, correction = correction),
                  "epitools")

args <- commandArgs(trailingOnly = TRUE)
tables <- read.delim(args[1], colClasses = "character")

columns <- c("p1", "p2", "diff", "wilson1_lo", "wilson1_hi", "wilson2_lo", "wilson2_hi",
             "exact1_lo", "exact1_hi", "exact2_lo", "exact2_hi", "wald_lo", "wald_hi",
             "z", "p_z", "p_yates", "p_fisher", "h", "rr", "rr_lo", "rr_hi", "or", "or_lo", "or_hi")

text <- function(v) {
  if (is.null(v)) return("")
  if (is.na(v)) return("NA")
  if (is.infinite(v)) return(if (v > 0) "Inf" else "-Inf")
  sprintf("%.17g", v)
}

quiet <- function(expr) suppressWarnings(expr)

wilson <- function(x, n, level) {
  if (n == 0) return(c(NA, NA))
  ci <- quiet(prop.test(x, n, correct = FALSE, conf.level = level)$conf.int)
  c(if (x == 0) 0 else ci[1], if (x == n) 1 else ci[2])
}

# binom.test also forms its p-value, which takes a vector as long as n; above
# a million its interval is taken from the same two beta quantiles directly.
exact <- function(x, n, level) {
  if (n == 0) return(c(NA, NA))
  if (n <= 1e6) return(as.numeric(binom.test(x, n, conf.level = level)$conf.int))
  alpha <- 1 - level
  c(if (x == 0) 0 else qbeta(alpha / 2, x, n - x + 1), if (x == n) 1 else qbeta(1 - alpha / 2, x + 1, n - x))
}

row_values <- function(level, x1, n1, x2, n2) {
  v <- setNames(vector("list", length(columns)), columns)
  v[] <- list(NA)
  if (n1 > 0) v$p1 <- x1 / n1
  if (n2 > 0) v$p2 <- x2 / n2
  w1 <- wilson(x1, n1, level); w2 <- wilson(x2, n2, level)
  e1 <- exact(x1, n1, level); e2 <- exact(x2, n2, level)
  v$wilson1_lo <- w1[1]; v$wilson1_hi <- w1[2]; v$wilson2_lo <- w2[1]; v$wilson2_hi <- w2[2]
  v$exact1_lo <- e1[1]; v$exact1_hi <- e1[2]; v$exact2_lo <- e2[1]; v$exact2_hi <- e2[2]
  if (n1 == 0 || n2 == 0) return(v)

  v$diff <- x1 / n1 - x2 / n2
  plain <- quiet(prop.test(c(x1, x2), c(n1, n2), correct = FALSE, conf.level = level))
  v$wald_lo <- plain$conf.int[1]; v$wald_hi <- plain$conf.int[2]
  m1 <- x1 + x2; m2 <- n1 + n2 - m1
  if (m1 > 0 && m2 > 0) {
    v$z <- sign(x1 / n1 - x2 / n2) * sqrt(plain$statistic[[1]])
    v$p_z <- plain$p.value
    v$p_yates <- quiet(prop.test(c(x1, x2), c(n1, n2), correct = TRUE))$p.value
  }
  support <- min(n1, m1) - max(0, m1 - n2) + 1
  v["p_fisher"] <- list(if (m1 == 0 || m2 == 0) 1
                        else if (n1 + n2 <= 2^31 - 1 && support <= 1e6)
                          fisher.test(matrix(c(x1, n1 - x1, x2, n2 - x2), 2))$p.value
                        else NULL)
  v$h <- ES.h(x1 / n1, x2 / n2)

  # Rows: group 2 (the reference), then group 1; columns: category 2, category 1.
  tab <- matrix(c(n2 - x2, x2, n1 - x1, x1), 2, byrow = TRUE)
  rr <- quiet(riskratio.wald(tab, conf.level = level)$measure[2, ])
  or <- quiet(oddsratio.wald(tab, conf.level = level)$measure[2, ])
  v$rr <- if (x1 == 0 && x2 == 0) NA else if (x2 == 0) Inf else if (x1 == 0) 0 else rr[[1]]
  if (x1 > 0 && x2 > 0) { v$rr_lo <- rr[[2]]; v$rr_hi <- rr[[3]] }
  a <- x1 * (n2 - x2); b <- (n1 - x1) * x2
  v$or <- if (a == 0 && b == 0) NA else if (b == 0) Inf else if (a == 0) 0 else or[[1]]
  if (min(x1, n1 - x1, x2, n2 - x2) > 0) { v$or_lo <- or[[2]]; v$or_hi <- or[[3]] }
  v
}

cat(paste(c("level", "x1", "n1", "x2", "n2", columns), collapse = "\t"), "\n", sep = "")
for (i in seq_len(nrow(tables))) {
  r <- tables[i, ]
  num <- as.numeric(r[2:5])
  v <- row_values(as.numeric(r$level), num[1], num[2], num[3], num[4])
  cat(paste(c(r$level, r$x1, r$n1, r$x2, r$n2, vapply(v, text, "")), collapse = "\t"), "\n", sep = "")
}
