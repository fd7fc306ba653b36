# The 28 columns of brokval-calc --columns all as a statistician would write
# them in R, vectorised over the whole file: data.table to read and write,
# qbeta for the exact bounds, and Fisher's two-sided p from phyper's tails,
# the other tail's edge found by bisection on dhyper over all tables at once.
# Run only by bench/columns_cost.sh:
#   Rscript columns_peer.R LEVEL tables.csv > out.tsv
suppressMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
level <- as.numeric(args[1])
d <- fread(args[2], header = FALSE, col.names = c("X11", "X12", "X21", "X22", "Xp1", "Xp2"))
x1 <- as.numeric(d$X11); x2 <- as.numeric(d$X12); n1 <- as.numeric(d$Xp1); n2 <- as.numeric(d$Xp2)
alpha <- 1 - level; z <- qnorm(1 - alpha / 2); z2 <- z * z
p1 <- x1 / n1; p2 <- x2 / n2; diff <- p1 - p2
wilson <- function(x, n) {
  c <- (x + z2 / 2) / (n + z2); h <- z * sqrt(x * (n - x) / n + z2 / 4) / (n + z2)
  list(ifelse(x == 0, 0, c - h), ifelse(x == n, 1, c + h))
}
w1 <- wilson(x1, n1); w2 <- wilson(x2, n2)
exact <- function(x, n) list(ifelse(x == 0, 0, qbeta(alpha / 2, x, n - x + 1)),
                             ifelse(x == n, 1, qbeta(1 - alpha / 2, x + 1, n - x)))
e1 <- exact(x1, n1); e2 <- exact(x2, n2)
clamp <- function(lo, hi) list(pmax(-1, lo), pmin(1, hi))
wh <- z * sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2)
wald <- clamp(diff - wh, diff + wh)
newc <- clamp(diff - sqrt((p1 - w1[[1]])^2 + (w2[[2]] - p2)^2), diff + sqrt((w1[[2]] - p1)^2 + (p2 - w2[[1]])^2))
q1 <- (x1 + 1) / (n1 + 2); q2 <- (x2 + 1) / (n2 + 2)
ah <- z * sqrt(q1 * (1 - q1) / (n1 + 2) + q2 * (1 - q2) / (n2 + 2))
ac <- clamp(q1 - q2 - ah, q1 - q2 + ah)
N <- n1 + n2; m1 <- x1 + x2; m2 <- N - m1; dd <- x1 * n2 - x2 * n1
zs <- ifelse(m1 == 0 | m2 == 0, NA, dd * sqrt(N / (n1 * n2 * m1 * m2)))
pz <- pchisq(zs^2, 1, lower.tail = FALSE)
yc <- pmax(0, 2 * abs(dd) - N)
py <- ifelse(m1 == 0 | m2 == 0, NA, ifelse(yc == 0, 1, pchisq(N * yc^2 / (4 * n1 * n2 * m1 * m2), 1, lower.tail = FALSE)))
# Fisher: tables no more probable than the observed one (relative 1e-7)
lo <- pmax(0, m1 - n2); hi <- pmin(n1, m1)
mode <- pmin(hi, pmax(lo, floor((n1 + 1) * (m1 + 1) / (N + 2))))
cut <- dhyper(x1, n1, n2, m1, log = TRUE) + 1e-7
up <- x1 > mode
# the other side's first table at most as probable: bisection between the
# mode (more probable) and the far end
near <- mode; far <- ifelse(up, lo, hi)
none <- dhyper(far, n1, n2, m1, log = TRUE) > cut
repeat {
  open <- abs(far - near) > 1 & !none
  if (!any(open)) break
  mid <- floor((near + far) / 2)
  rare <- dhyper(mid, n1, n2, m1, log = TRUE) <= cut
  far <- ifelse(open & rare, mid, far); near <- ifelse(open & !rare, mid, near)
}
obsTail <- ifelse(up, phyper(x1 - 1, n1, n2, m1, lower.tail = FALSE), phyper(x1, n1, n2, m1))
otherTail <- ifelse(none, 0, ifelse(up, phyper(far, n1, n2, m1), phyper(far - 1, n1, n2, m1, lower.tail = FALSE)))
pf <- ifelse(m1 == 0 | m2 == 0 | x1 == mode, 1, pmin(1, obsTail + otherTail))
h <- 2 * asin(sqrt(p1)) - 2 * asin(sqrt(p2))
y1 <- n1 - x1; y2 <- n2 - x2
rr <- (x1 * n2) / (x2 * n1); rrs <- ifelse(x1 > 0 & x2 > 0, z * sqrt(1 / x1 - 1 / n1 + 1 / x2 - 1 / n2), NA)
or <- (x1 * y2) / (y1 * x2); ors <- ifelse(x1 > 0 & y1 > 0 & x2 > 0 & y2 > 0, z * sqrt(1 / x1 + 1 / y1 + 1 / x2 + 1 / y2), NA)
out <- data.table(x1, x2, y1, y2, n1, n2, p1, p2, diff, w1[[1]], w1[[2]], w2[[1]], w2[[2]], e1[[1]], e1[[2]], e2[[1]],
                  e2[[2]], wald[[1]], wald[[2]], newc[[1]], newc[[2]], ac[[1]], ac[[2]], zs, pz, py, pf, h, rr,
                  rr * exp(-rrs), rr * exp(rrs), or, or * exp(-ors), or * exp(ors))
fwrite(out, sep = "\t", na = "NA", col.names = FALSE)
