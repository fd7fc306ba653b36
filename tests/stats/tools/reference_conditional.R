# Writes data/reference_conditional_r.tsv: R's conditional estimate and exact
# interval of the odds ratio (fisher.test()$estimate and $conf.int) and
# epitools' two-sided mid-p (ormidp.test()$two.sided) for the tables of
# data/tables.tsv that R can take: both groups observed, N at most
# 2^31 - 1 and a support short enough to hold (fisher.test sums it whole).
# R finds the odds ratios by uniroot with its default tolerance, about 1e-4
# on the odds ratio or its inverse, whichever is below 1.
#
#     Rscript reference_conditional.R ../data/tables.tsv > ../data/reference_conditional_r.tsv
#
# Needs r-base-core and r-cran-epitools.
suppressPackageStartupMessages(library(epitools))

args <- commandArgs(trailingOnly = TRUE)
tables <- read.delim(args[1], colClasses = "character")

text <- function(v) {
  if (is.na(v)) return("NA")
  if (is.infinite(v)) return(if (v > 0) "Inf" else "-Inf")
  sprintf("%.17g", v)
}

cat("level\tx1\tn1\tx2\tn2\tp_midp\tor_cmle\tor_exact_lo\tor_exact_hi\n")
for (i in seq_len(nrow(tables))) {
  level <- tables$level[i]
  x1 <- as.numeric(tables$x1[i]); n1 <- as.numeric(tables$n1[i])
  x2 <- as.numeric(tables$x2[i]); n2 <- as.numeric(tables$n2[i])
  m1 <- x1 + x2
  support <- min(n1, m1) - max(0, m1 - n2) + 1
  if (n1 == 0 || n2 == 0) {
    values <- rep("NA", 4)
  } else if (n1 + n2 > 2147483647 || support > 1e5) {
    values <- rep("", 4)
  } else {
    table <- matrix(c(x1, n1 - x1, x2, n2 - x2), 2, byrow = TRUE)
    test <- fisher.test(table, conf.level = as.numeric(level))
    mid <- ormidp.test(x1, n1 - x1, x2, n2 - x2)$two.sided
    # one possible table: R gives an estimate of 0 or Inf for it
    estimate <- if (support == 1) NA else test$estimate
    values <- c(text(min(1, mid)), text(estimate), text(test$conf.int[1]), text(test$conf.int[2]))
  }
  cat(level, tables$x1[i], tables$n1[i], tables$x2[i], tables$n2[i], values, sep = "\t")
  cat("\n")
}
