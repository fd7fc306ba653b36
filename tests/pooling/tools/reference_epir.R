# Writes data/reference_epir.tsv: epiR's Mantel-Haenszel estimates and the
# uncorrected Cochran-Mantel-Haenszel test for every strata set of
# data/strata.tsv with at least two strata (a stratum with a group of 0 is no
# stratum). A field is empty where epi.2by2 gives no finite value, and the
# bounds of a pooled ratio of 0 are left out (Brokval gives NA there).
#
#     Rscript reference_epir.R ../data/strata.tsv > ../data/reference_epir.tsv
#
# Needs r-base-core and r-cran-epir.
suppressPackageStartupMessages(library(epiR))

args <- commandArgs(trailingOnly = TRUE)
strata <- read.delim(args[1], colClasses = c("character", "character", rep("numeric", 4)))
columns <- c("mh_rd", "mh_rd_lo", "mh_rd_hi", "mh_rr", "mh_rr_lo", "mh_rr_hi", "mh_or", "mh_or_lo", "mh_or_hi",
             "cmh", "p_cmh")

text <- function(v) if (length(v) == 0 || !is.finite(v)) "" else sprintf("%.17g", v)

cat(paste(c("set", "level", columns), collapse = "\t"), "\n", sep = "")
for (name in unique(strata$set)) {
  s <- strata[strata$set == name & strata$n1 > 0 & strata$n2 > 0, ]
  if (nrow(s) < 2) next
  level <- s$level[1]
  tables <- array(rbind(s$x1, s$x2, s$n1 - s$x1, s$n2 - s$x2), dim = c(2, 2, nrow(s)))
  d <- tryCatch(suppressWarnings(epi.2by2(tables, method = "cohort.count", conf.level = as.numeric(level)))$massoc.detail,
                error = function(e) NULL)
  if (is.null(d)) next
  # epiR gives the risk difference in percent; Sato's variance is metafor's
  ratio <- function(r) { r <- unlist(r); if (r[1] == 0) r[2:3] <- NA; r }
  values <- c(unlist(d$ARisk.mh.sato) / 100, ratio(d$RR.mh.wald), ratio(d$OR.mh.wald),
              d$chi2.mh$test.statistic, d$chi2.mh$p.value.2s)
  cat(paste(c(name, level, sapply(values, text)), collapse = "\t"), "\n", sep = "")
}
