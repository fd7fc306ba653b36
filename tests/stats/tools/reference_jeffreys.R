# Writes data/reference_jeffreys_r.tsv: Jeffreys' bounds of both groups from
# R's qbeta for every table of data/tables.tsv, beside the 50-digit values of
# reference_recommended.py, which leave empty the tables whose both beta
# parameters are too large for mpmath's series (R agrees with those to 4e-15
# where both exist).
#   Rscript reference_jeffreys.R ../data/tables.tsv > ../data/reference_jeffreys_r.tsv
args <- commandArgs(TRUE)
t <- read.delim(args[1], colClasses = "character")
out <- data.frame(level = t$level, x1 = t$x1, n1 = t$n1, x2 = t$x2, n2 = t$n2)
bound <- function(x, n, level, lower) {
  x <- as.numeric(x); n <- as.numeric(n); tail <- (1 - as.numeric(level)) / 2
  r <- rep(NA_real_, length(x))
  ok <- n > 0
  q <- qbeta(tail[ok], x[ok] + 0.5, n[ok] - x[ok] + 0.5, lower.tail = lower)
  r[ok] <- if (lower) ifelse(x[ok] == 0, 0, q) else ifelse(x[ok] == n[ok], 1, q)
  r
}
out$jeffreys1_lo <- bound(t$x1, t$n1, t$level, TRUE)
out$jeffreys1_hi <- bound(t$x1, t$n1, t$level, FALSE)
out$jeffreys2_lo <- bound(t$x2, t$n2, t$level, TRUE)
out$jeffreys2_hi <- bound(t$x2, t$n2, t$level, FALSE)
for (column in 6:9) out[[column]] <- ifelse(is.na(out[[column]]), "NA", sprintf("%.17g", out[[column]]))
write.table(out, stdout(), sep = "\t", quote = FALSE, row.names = FALSE)
