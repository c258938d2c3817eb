#!/usr/bin/env bash
# Runs a command inside a root of the other Debian release the project supports (13 on a Debian
# 12 machine, 12 on a 13 one), so that one machine builds and tests on both:
#
#   scripts/debian-root.sh COMMAND [ARG...]
#   scripts/debian-root.sh --release        prints the other release's number (12 or 13)
#
# The root is made with debootstrap under build/debian<N>/root, with the test packages of
# scripts/install-deps.sh installed by the root's own apt, and is reused while that package list
# and the way the root is made stay the same. The project is seen at its own path inside the
# root, so the trees built there name the same files. The machine's own apt set-up is not
# touched. Everything mounted for the command is unmounted when it ends, whether it passed or not,
# and whatever it left running in the root is ended first.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$PWD
if [ $# -eq 0 ]; then
    echo "usage: $0 COMMAND [ARG...]" >&2
    exit 2
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# shellcheck source=/dev/null
. /etc/os-release
case ${VERSION_CODENAME-} in
bookworm) suite=trixie release=13 ;;
trixie) suite=bookworm release=12 ;;
*)
    echo "error: $0 runs on Debian 12 or 13, not on ${PRETTY_NAME-this system}" >&2
    exit 1
    ;;
esac
if [ "$1" = --release ]; then
    echo "$release"
    exit 0
fi
base=$project/build/debian$release
root=$base/root
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
debootstrap_args=(--variant=minbase --include=ca-certificates,sudo,locales "$suite" "$root" "$mirror")
# The release with its updates and security updates, as a machine of that release has them.
sources="Types: deb
URIs: $mirror
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirror%/debian}/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
# What the root holds: when any of it changes, the root is made again.
stamp=$( (echo "${debootstrap_args[*]#"$root"}" && echo "$sources" && cat scripts/install-deps.sh) |
    sha256sum)
stamp=${stamp%% *}

mounted() { # what is mounted in the root, deepest first
    findmnt -rn -o TARGET | grep -E "^$root(/|\$)" | sort -r || true
}
end_root_processes() {
    local proc link
    for proc in /proc/[0-9]*; do
        link=$(readlink "$proc/root" 2>/dev/null) || continue
        if [ "$link" = "$root" ]; then
            "${sudo[@]}" kill -KILL "${proc#/proc/}" 2>/dev/null || true
        fi
    done
}
unmount_all() {
    end_root_processes
    # Each of the four with what is mounted below it; a mount made twice is taken off twice.
    local target tries
    for target in "$root$project" "$root/dev" "$root/sys" "$root/proc"; do
        tries=0
        while findmnt -rn "$target" >/dev/null && [ $((tries += 1)) -le 4 ]; do
            "${sudo[@]}" umount -R "$target" 2>/dev/null || "${sudo[@]}" umount -R --lazy "$target"
        done
    done
    if [ -n "$(mounted)" ]; then
        echo "error: still mounted in the root: $(mounted | tr '\n' ' ')" >&2
        return 1
    fi
}
mount_all() {
    [ -z "$(mounted)" ] || return 0
    "${sudo[@]}" mount -t proc proc "$root/proc"
    "${sudo[@]}" mount --rbind /sys "$root/sys"
    "${sudo[@]}" mount --make-rslave "$root/sys"
    "${sudo[@]}" mount --rbind /dev "$root/dev"
    "${sudo[@]}" mount --make-rslave "$root/dev"
    "${sudo[@]}" mkdir -p "$root$project"
    "${sudo[@]}" mount --bind "$project" "$root$project"
    "${sudo[@]}" cp -L /etc/resolv.conf "$root/etc/resolv.conf"
}
in_root() { # user command...
    local user=$1
    shift
    "${sudo[@]}" chroot --userspec="$user" "$root" /usr/bin/env -i \
        HOME="$([ "$user" = 0:0 ] && echo /root || echo /tmp)" PATH=/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${MONTHCHART_JOBS:+MONTHCHART_JOBS=$MONTHCHART_JOBS} \
        ${ASAN_OPTIONS:+ASAN_OPTIONS=$ASAN_OPTIONS} ${UBSAN_OPTIONS:+UBSAN_OPTIONS=$UBSAN_OPTIONS} \
        ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} \
        ${MONTHCHART_FUZZ_SECONDS:+MONTHCHART_FUZZ_SECONDS=$MONTHCHART_FUZZ_SECONDS} \
        /bin/sh -c 'cd "$0" && exec "$@"' "$project" "$@" 8>&- 9>&-
}

# Commands may run in the root side by side: the first one mounts it, the last one to end
# unmounts it. Making, mounting and unmounting are done under one lock, so that no command finds
# the root half made or half mounted; each command in the root holds a shared lock meanwhile.
mkdir -p "$base"
exec 8>"$base/setup.lock" 9>"$base/users.lock"
flock 8
leave() {
    flock 8
    if flock -n -x 9; then
        unmount_all
    fi
}
if ! flock -n -x 9; then
    # In use: mounted, and made as it must be unless the package list changed meanwhile.
    if [ "$("${sudo[@]}" cat "$base/stamp" 2>/dev/null)" != "$stamp" ]; then
        echo "error: $root is in use by another command; it cannot be made again now" >&2
        exit 1
    fi
    flock -s 9
    trap leave EXIT
    trap 'exit 143' TERM INT HUP
    flock -u 8
    in_root "$(id -u):$(id -g)" "$@"
    exit
fi
trap leave EXIT
trap 'exit 143' TERM INT HUP
unmount_all # what an earlier command that was killed left mounted

if [ "$("${sudo[@]}" cat "$base/stamp" 2>/dev/null)" != "$stamp" ]; then
    if [ -n "$(mounted)" ]; then
        echo "error: $root is still mounted; not making it again" >&2
        exit 1
    fi
    echo "Making a Debian $release root in $root (debootstrap; once)"
    "${sudo[@]}" rm -rf --one-file-system "$root" "$base/stamp"
    if ! "${sudo[@]}" debootstrap "${debootstrap_args[@]}" >"$base/debootstrap.log" 2>&1; then
        echo "error: debootstrap failed; its log is $base/debootstrap.log" >&2
        exit 1
    fi
    "${sudo[@]}" rm -f "$root/etc/apt/sources.list"
    echo "$sources" | "${sudo[@]}" tee "$root/etc/apt/sources.list.d/debian.sources" >/dev/null
    mount_all
    in_root 0:0 scripts/install-deps.sh test
    echo "$stamp" | "${sudo[@]}" tee "$base/stamp" >/dev/null
fi

mount_all
flock -s 9
flock -u 8
in_root "$(id -u):$(id -g)" "$@"
