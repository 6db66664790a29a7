#!/usr/bin/env bash
# Fails when a folder includes a folder above it. The floors, from the ground up; a
# folder may include its own files and the folders below it, never one above.
set -euo pipefail
cd "$(dirname "$0")/.."
pietra=(base store startup widgets reports maintenance parties finance journal vehicles editor app
  program cli)
declare -A pietro
for i in "${!pietra[@]}"; do pietro[${pietra[$i]}]=$i; done

bledy=0
for zrodlo in "${pietra[@]}"; do
  [ -d "$zrodlo" ] || continue
  while IFS=: read -r plik linia tresc; do
    cel=$(sed -E 's/^#include "([a-z]+)\/.*/\1/' <<<"$tresc")
    [ -n "${pietro[$cel]+x}" ] || continue
    if [ "${pietro[$cel]}" -gt "${pietro[$zrodlo]}" ]; then
      echo "$plik:$linia: $zrodlo/ sięga w górę do $cel/: $tresc" >&2
      bledy=$((bledy + 1))
    fi
  done < <(grep -rnE '^#include "[a-z]+/' --include='*.h' --include='*.cpp' "$zrodlo" || true)
done
if [ "$bledy" -gt 0 ]; then
  echo "Dołączeń w górę: $bledy (kolejność pięter: ${pietra[*]})" >&2
  exit 1
fi
echo "Dołączenia biegną tylko w dół."
