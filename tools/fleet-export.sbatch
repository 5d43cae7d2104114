#!/bin/bash
# The fleet on a Slurm cluster: one array task a site, each running lumentrax-export on its
# site folder as tools/fleet-export does, its --report line in a file of its own; a last job
# collects the lines in site order. SITES and OUT lie on the cluster's shared file system.
#
#   ls -d SITES/*/ | sed 's:/$::' >OUT/sites.txt
#   n=$(wc -l <OUT/sites.txt)
#   job=$(sbatch --parsable --array=1-"$n" tools/fleet-export.sbatch OUT)
#   sbatch --dependency=afterany:"$job" --wrap \
#       "xargs -d '\n' -n 1 basename <OUT/sites.txt | sed 's:^:OUT/reports/:; s:$:.jsonl:' |
#        xargs -d '\n' cat >OUT/fleet.jsonl"
#
# Array tasks are numbered from 1, the line of the site in OUT/sites.txt. LUMENTRAX_EXPORT
# names the exporter (default lumentrax-export), LUMENTRAX_FORMATS the outputs (default
# gpx,pdf), LUMENTRAX_ANSWER the answer to the imports' questions (default yes).
#SBATCH --job-name=lumentrax-fleet
#SBATCH --cpus-per-task=1
#SBATCH --mem=1G
#SBATCH --time=00:10:00
#SBATCH --output=%x-%A_%a.log
set -euo pipefail
out=$1
site=$(sed -n "${SLURM_ARRAY_TASK_ID}p" "$out/sites.txt")
[ -n "$site" ] || { echo "no site on line $SLURM_ARRAY_TASK_ID of $out/sites.txt" >&2; exit 2; }
name=$(basename "$site")
mkdir -p "$out/reports"
args=()
IFS=',' read -r -a formats <<<"${LUMENTRAX_FORMATS:-gpx,pdf}"
for f in "${formats[@]}"; do
    [ -z "$f" ] || args+=("--$f" "$out/$name.$f")
done
# One input at a time: the cluster spreads the sites, each task has one core.
exec "${LUMENTRAX_EXPORT:-lumentrax-export}" --jobs 1 --join --check --answer "${LUMENTRAX_ANSWER:-yes}" \
    --report "$out/reports/$name.jsonl" "${args[@]}" "$site"
