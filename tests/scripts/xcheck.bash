# Sourced by every X server check once under_xvfb has returned, with the check's arguments:
# the build and source folders, the game, the session (scratch folder, window manager, waits;
# tools/common/xsession.sh) and what the checks know of the game's windows (xgame.bash).
build=$2
src=$3
game="$build/game/morbix"
# shellcheck source=../../tools/common/xsession.sh
source "$src/tools/common/xsession.sh"
# shellcheck source=../../tools/common/built.bash
source "$src/tools/common/built.bash" "$build"
# shellcheck source=tests/scripts/xgame.bash
source "$src/tests/scripts/xgame.bash"
# No session bus to autolaunch: D-Bus would fork dbus-launch out of the running game, and under
# the sanitizers a fork beside busy threads can leave the child stuck in the allocator. A check
# that needs a bus starts its own and says where.
export DBUS_SESSION_BUS_ADDRESS=disabled:
