#!/usr/bin/env bash
# Installs the Debian package into a fresh minimal Debian chroot (mmdebstrap from this
# machine's configured apt sources), runs drogowid-cli and a headless printout there,
# checks the PDF's text, purges the package and checks that nothing of it is left.
#   scripts/test_pakietu.sh [PAKIET.deb]    (default: the newest build-pakiet/drogowid_*.deb)
# Needs root (or sudo). Takes some minutes: most of it is the chroot's download.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "${1:-$(ls build-pakiet/drogowid_*.deb 2>/dev/null | tail -n 1)}")
[ -f "$deb" ] || { echo "Brak pakietu: najpierw scripts/package.sh" >&2; exit 2; }

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
scripts/install-deps.sh mmdebstrap

# The machine's own apt sources, so the test uses the mirror it is configured with.
zrodla=()
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$f" ] && zrodla+=("$f")
done
wydanie=$(. /etc/os-release && echo "$VERSION_CODENAME")

chroot_dir=$(mktemp -d)
sprzatnij() {
  for m in proc dev; do $sudo umount "$chroot_dir/$m" 2>/dev/null || true; done
  $sudo rm -rf "$chroot_dir"; rm -f "$chroot_dir".przed "$chroot_dir".po "$chroot_dir".kredyt "$chroot_dir".pdf.txt "$chroot_dir".pliki
}
trap sprzatnij EXIT
start=$(date +%s)
$sudo mmdebstrap --mode=root --variant=apt --include=poppler-utils,ca-certificates \
  "$wydanie" "$chroot_dir" "${zrodla[@]}"
$sudo mount -t proc proc "$chroot_dir/proc"
$sudo mount --bind /dev "$chroot_dir/dev"
$sudo cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
w() { $sudo chroot "$chroot_dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive "$@"; }

# What the system holds before, to compare after the purge (caches and logs aside).
spis() {
  w find / -xdev \( -path /proc -o -path /sys -o -path /dev -o -path /tmp -o -path /run \
    -o -path /var/cache -o -path /var/lib/apt -o -path /var/lib/dpkg -o -path /var/log \
    -o -path /root \) -prune -o -print | sort
}
spis > "$chroot_dir.przed"

$sudo cp "$deb" "$chroot_dir/tmp/"
# mmdebstrap leaves the chroot without package lists.
w apt-get update -q
w apt-get install -y -q "/tmp/$(basename "$deb")"
w test -x /usr/bin/drogowid -a -x /usr/bin/drogowid-cli
w drogowid-cli --version
w drogowid-cli kredyt --suma 20000 --raty 12 --procent 9 --prowizja 0 --oplata 0 \
  --data 2026-01-15 --formula stale | tee "$chroot_dir.kredyt"
grep -q "RRSO" "$chroot_dir.kredyt"
w mkdir -p /tmp/dane
w env DROGOWID_ROOT=/tmp/dane drogowid --pdf /tmp/wykaz.pdf --wykaz samochody
w pdftotext /tmp/wykaz.pdf - | tee "$chroot_dir.pdf.txt"
grep -qi "samoch" "$chroot_dir.pdf.txt"
w man -w drogowid drogowid-cli >/dev/null 2>&1 || w test -f /usr/share/man/man1/drogowid.1.gz
w dpkg -L drogowid > "$chroot_dir.pliki"

w apt-get purge -y -q --autoremove drogowid
w rm -rf /tmp/dane /tmp/wykaz.pdf
spis > "$chroot_dir.po"
# Nothing of the package: none of its files, nothing new named after it. (apt keeps
# some of the dependencies it pulled in, such as those of required priority, so the
# whole system is not compared.)
zostalo=$(comm -13 "$chroot_dir.przed" "$chroot_dir.po" | grep -i drogowid || true)
for p in $(grep -v '^/\.$' "$chroot_dir.pliki"); do
  [ -d "$chroot_dir$p" ] && grep -qxF "$p" "$chroot_dir.przed" && continue
  [ -e "$chroot_dir$p" ] && zostalo+=$'\n'"$p"
done
if [ -n "${zostalo//$'\n'/}" ]; then
  echo "Po usunięciu pakietu zostało:$zostalo" >&2
  exit 1
fi
w dpkg -s drogowid >/dev/null 2>&1 && { echo "Pakiet nadal zainstalowany" >&2; exit 1; }
rm -f "$chroot_dir".przed "$chroot_dir".po "$chroot_dir".kredyt "$chroot_dir".pdf.txt "$chroot_dir".pliki
echo "Test pakietu: OK ($(( $(date +%s) - start )) s)"
