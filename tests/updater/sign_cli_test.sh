#!/usr/bin/env bash
# zel100-sign's command line: --help and --version for every command, and a
# wrong call named with exit status 2. Usage: sign_cli_test.sh ZEL100_SIGN
set -uo pipefail
tool=$1
fail=0
check() { # what, expected status, pattern in the output, command...
  local what=$1 status=$2 pattern=$3
  shift 3
  local out
  out=$("$@" 2>&1)
  local got=$?
  if [[ $got -ne $status ]] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: $what: status $got (want $status), output: $out"
    fail=1
  fi
}
check "version" 0 "^zel100-sign [0-9]" "$tool" --version
check "help" 0 "verify PUBLIC_KEY VERSION RELEASE_FOLDER FILE" "$tool" --help
for command in keygen sign verify; do
  check "$command --help" 0 "  $command " "$tool" "$command" --help
done
check "no command" 2 "no command given" "$tool"
check "unknown command" 2 "frob: no such command" "$tool" frob
check "keygen without a file" 2 "keygen: expected SECRET_KEY_FILE, got 0" "$tool" keygen
check "sign without files" 2 "sign: expected" "$tool" sign key 1.0 folder
check "unknown option" 2 "Unknown option 'x'" "$tool" keygen -x k
check "a missing key file" 1 "cannot read /nonexistent/zel-key: No such file" "$tool" sign /nonexistent/zel-key 1.0 . a
exit $fail
