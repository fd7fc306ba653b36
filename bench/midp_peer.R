# The two-sided mid-p of the conditional test as a statistician would write
# it in R, vectorised over the whole file: twice the smaller of the tails
# P(X1 < x1) + P(X1 = x1) / 2 and P(X1 > x1) + P(X1 = x1) / 2, from phyper
# and dhyper. Run only by bench/columns_cost.sh:
#   Rscript midp_peer.R tables.csv > out.tsv
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
d <- fread(args[1], header = FALSE, col.names = c("X11", "X12", "X21", "X22", "Xp1", "Xp2"))
x1 <- as.numeric(d$X11); x2 <- as.numeric(d$X12); n1 <- as.numeric(d$Xp1); n2 <- as.numeric(d$Xp2)
m1 <- x1 + x2
half <- dhyper(x1, n1, n2, m1) / 2
lower <- phyper(x1 - 1, n1, n2, m1) + half
upper <- phyper(x1, n1, n2, m1, lower.tail = FALSE) + half
p <- pmin(1, 2 * pmin(lower, upper))
fwrite(data.table(x1, x2, n1 - x1, n2 - x2, n1, n2, p), sep = "\t", na = "NA", col.names = FALSE)
