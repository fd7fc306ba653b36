# Writes data/reference_r.tsv: R's pooled values for every strata set of
# data/strata.tsv.
#
#     Rscript reference.R ../data/strata.tsv > ../data/reference_r.tsv
#
# Needs r-base-core and r-cran-metafor. Rules followed where R is silent:
# a stratum with a group of 0 is no stratum; fewer than two strata give NA
# everywhere but k; the inverse-variance values of rr and or leave out the
# strata at 0 or at 1 in both groups (escalc's drop00 = TRUE, as rma.mh
# does for its observed outcomes) and are NA below two strata; Tarone's test
# is NA below two strata with both outcomes; a Mantel-Haenszel ratio whose
# numerator or denominator sum is 0 is 0 or Inf without an interval (NA when
# both are), as a single table's ratio, where rma.mh gives NA.
suppressPackageStartupMessages(library(metafor))

args <- commandArgs(trailingOnly = TRUE)
strata <- read.delim(args[1], colClasses = c("character", "character", rep("numeric", 4)))

measures <- c("rd", "rr", "or")
columns <- c("k", "cmh", "p_cmh", "p_cmh_cc",
             unlist(lapply(measures, function(m) paste0(c("mh_", "mh_", "mh_", "q_", "p_q_", "i2_", "tau2_",
                                                          "dl_", "dl_", "dl_"),
                                                        m, c("", "_lo", "_hi", "", "", "", "", "", "_lo", "_hi")))),
             "bd", "p_bd")

text <- function(v) {
  if (is.null(v) || length(v) == 0 || is.na(v)) return("NA")
  if (is.infinite(v)) return(if (v > 0) "Inf" else "-Inf")
  sprintf("%.17g", v)
}

pooled <- function(s, level) {
  v <- setNames(as.list(rep(NA, length(columns))), columns)
  s <- s[s$n1 > 0 & s$n2 > 0, ]
  v$k <- nrow(s)
  if (nrow(s) < 2) return(v)
  ai <- s$x1; bi <- s$n1 - s$x1; ci <- s$x2; di <- s$n2 - s$x2
  tables <- array(rbind(ai, ci, bi, di), dim = c(2, 2, nrow(s)))
  v$cmh <- suppressWarnings(mantelhaen.test(tables, correct = FALSE)$statistic)
  v$p_cmh <- suppressWarnings(mantelhaen.test(tables, correct = FALSE)$p.value)
  v$p_cmh_cc <- suppressWarnings(mantelhaen.test(tables, correct = TRUE)$p.value)
  back <- function(m, x) if (m == "rd") x else exp(x)
  for (m in measures) {
    M <- toupper(m)
    mh <- suppressWarnings(rma.mh(ai = ai, bi = bi, ci = ci, di = di, measure = M, level = level))
    v[[paste0("mh_", m)]] <- back(m, mh$beta)
    v[[paste0("mh_", m, "_lo")]] <- back(m, mh$ci.lb)
    v[[paste0("mh_", m, "_hi")]] <- back(m, mh$ci.ub)
    if (m != "rd" && is.na(mh$beta)) {
      n <- ai + bi + ci + di
      sums <- if (m == "rr") c(sum(ai * (ci + di) / n), sum(ci * (ai + bi) / n)) else c(sum(ai * di / n), sum(bi * ci / n))
      if (sums[1] > 0) v[[paste0("mh_", m)]] <- Inf
      if (sums[2] > 0) v[[paste0("mh_", m)]] <- 0
    }
    if (m == "or" && !is.na(mh$k.pos) && mh$k.pos >= 2) {
      v$bd <- mh$TA
      v$p_bd <- mh$TAp
    }
    es <- escalc(M, ai = ai, bi = bi, ci = ci, di = di, drop00 = (m != "rd"))
    es <- es[!is.na(es$yi), ]
    if (nrow(es) < 2) next
    dl <- rma.uni(es$yi, es$vi, method = "DL", level = level)
    v[[paste0("q_", m)]] <- dl$QE
    v[[paste0("p_q_", m)]] <- dl$QEp
    v[[paste0("i2_", m)]] <- dl$I2
    v[[paste0("tau2_", m)]] <- dl$tau2
    v[[paste0("dl_", m)]] <- back(m, dl$beta)
    v[[paste0("dl_", m, "_lo")]] <- back(m, dl$ci.lb)
    v[[paste0("dl_", m, "_hi")]] <- back(m, dl$ci.ub)
  }
  v
}

cat(paste(c("set", "level", columns), collapse = "\t"), "\n", sep = "")
for (name in unique(strata$set)) {
  s <- strata[strata$set == name, ]
  v <- pooled(s, as.numeric(s$level[1]))
  cat(paste(c(name, s$level[1], sapply(columns, function(c) text(v[[c]]))), collapse = "\t"), "\n", sep = "")
}
