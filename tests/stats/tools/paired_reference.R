# Writes data/reference_paired_r.tsv: the paired columns R computes itself,
# for the edge and random tables of reference_paired.tsv.
#   Rscript paired_reference.R ../data/reference_paired.tsv > ../data/reference_paired_r.tsv
# mcnemar.test(correct = TRUE) squares |n12 - n21| - 1 without a floor at 0,
# so its corrected p is left out where n12 = n21; binom.test's interval is of
# u = n12/(n12 + n21), mapped here to the odds u/(1 - u), left out above
# u = 0.9, where R's 1 - u has lost a digit.
args <- commandArgs(trailingOnly = TRUE)
tables <- read.delim(args[1], colClasses = "character")
num <- function(x) if (is.na(x)) "NA" else if (is.infinite(x)) (if (x > 0) "Inf" else "-Inf") else sprintf("%.17g", x)
cat("level\talternative\tn11\tn12\tn21\tn22\tp_mcnemar\tp_mcnemar_cc\tp_mcnemar_exact\tor_c_exact_lo\tor_c_exact_hi\n")
for (i in seq_len(nrow(tables))) {
  row <- tables[i, ]
  b <- as.numeric(row$n12); cc <- as.numeric(row$n21)
  m <- b + cc
  # binom.test lays out every outcome of the two-sided test: no more than 10^6.
  if (m == 0 || m > 1e6 || row$alternative != "two-sided") next
  x <- matrix(c(as.numeric(row$n11), cc, b, as.numeric(row$n22)), 2)
  asymptotic <- mcnemar.test(x, correct = FALSE)$p.value
  corrected <- if (b == cc) "" else num(mcnemar.test(x, correct = TRUE)$p.value)
  exact <- binom.test(b, m, conf.level = as.numeric(row$level))
  u <- exact$conf.int
  odds <- function(v) if (v > 0.9) "" else num(v / (1 - v))
  cat(row$level, row$alternative, row$n11, row$n12, row$n21, row$n22, num(asymptotic), corrected,
      num(exact$p.value), odds(u[1]), odds(u[2]), sep = "\t")
  cat("\n")
}
