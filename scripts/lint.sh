#!/usr/bin/env bash
# Checks formatting and lint rules without changing a file: ESLint and
# Prettier for the web client and the tests, clang-format for the C++ pieces
# once the root holds a .clang-format. Every check runs; any failure fails.
set -uo pipefail
cd "$(dirname "$0")/.."

failed=0
# check LABEL COMMAND...: runs the command under its label, remembering a failure.
check() {
  echo "== $1"
  shift
  "$@" || failed=1
}

for dir in web tests; do
  check "eslint $dir" "$dir/node_modules/.bin/eslint" --max-warnings 0 "$dir"
  check "prettier $dir" "$dir/node_modules/.bin/prettier" --check --log-level warn "$dir"
done

if [ -f .clang-format ]; then
  mapfile -t sources < <(git ls-files -- 'host/*.cpp' 'host/*.hpp' 'host/*.h' 'shell/*.cpp' 'shell/*.hpp' 'shell/*.h' \
    'cloud/*.cpp' 'cloud/*.hpp' 'cloud/*.h')
  ((${#sources[@]})) && check "clang-format host shell cloud" clang-format --dry-run --Werror "${sources[@]}"
fi

exit "$failed"
