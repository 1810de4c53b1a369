# The layer check's judgement (scripts/check_layers.sh gathers the facts). Reads the tables of
# docs/architecture.md first, then the facts, one a line:
#   T <target> <type> <folder>       a target of the build (CMake file API)
#   S <target> <file>                one of its sources
#   I <target> <folder>              one of its include folders
#   D <target> <target>              a target it depends on (file API, every configuration)
#   E <target> <name>                an item it links (cmake --graphviz: targets and outside
#                                    libraries)
#   F <file>                         a file of the tree
#   C <file> <line> <q|a|m> <name>   an include: "..." (q), <...> (a) or through a macro (m); a
#                                    macro defined as a file name counts as an include there
#   K <macro>                        a macro defined as a file name
#   Y <target> <nm type> <symbol>    a symbol of the target's built static library
#   M <target> <build folder>        a static library the built tree lacks
# Prints one line per crossing, then "crossings <count>".

function trim(s) {
    gsub(/^[ \t]+|[ \t]+$/, "", s)
    return s
}

# A folder as the tables write it ("rtl/", "ui/kit/", "tests/core/") as a path from the top.
function folder_key(s) {
    sub(/\/$/, "", s)
    if (s ~ /^(tests|tools|bench|cmake)(\/|$)/ || s == ".") return s
    return "src/" s
}

# The names in backticks of a table cell, into arr[1..n]; returns n.
function ticked(cell, arr,    n, rest) {
    n = 0
    rest = cell
    while (match(rest, /`[^`]+`/)) {
        arr[++n] = substr(rest, RSTART + 1, RLENGTH - 2)
        rest = substr(rest, RSTART + RLENGTH)
    }
    return n
}

function table_row(line,    cells, n, i, folders, nf, names, nn, uses, nu, f, key) {
    n = split(line, cells, "|")
    # | folder | targets | holds | may include and link |
    if (n < 6) return
    nf = ticked(cells[2], folders)
    if (nf == 0) return
    nn = ticked(cells[3], names)
    nu = ticked(cells[5], uses)
    for (f = 1; f <= nf; f++) {
        key = folder_key(folders[f])
        is_row[key] = 1
        row_order[++rows] = key
        row_table[key] = table_no
        if (cells[5] ~ /everything/) everything[key] = 1
        for (i = 1; i <= nn; i++) {
            if (names[i] in target_row && target_row[names[i]] != key) continue
            target_row[names[i]] = key
        }
        for (i = 1; i <= nu; i++) use_raw[key, ++use_count[key]] = uses[i]
    }
}

function rule_row(line,    cells, n, from, nf, to, nt, i, j, rule) {
    n = split(line, cells, "|")
    if (n < 5) return
    rule = trim(cells[2])
    nf = ticked(cells[3], from)
    nt = ticked(cells[4], to)
    if (rule == "shared") {
        for (i = 1; i <= nf; i++) shared[folder_key(from[i])] = 1
        return
    }
    for (i = 1; i <= nf; i++)
        for (j = 1; j <= nt; j++) {
            if (rule == "never") never[folder_key(from[i]), folder_key(to[j])] = 1
            else table_fault("rule \"" rule "\" is neither shared nor never")
        }
}

function table_fault(msg) {
    print "docs/architecture.md: " msg
    faults++
}

# The row of a path: the longest folder of the tables it lies in; "" when none.
function row_of_path(p,    best, key, i) {
    best = ""
    for (i = 1; i <= rows; i++) {
        key = row_order[i]
        if ((p == key || index(p, key "/") == 1) && length(key) > length(best)) best = key
    }
    return best
}

function row_name(key) {
    return substr(key, 1, 4) == "src/" ? substr(key, 5) : key
}

# May a row use another row's folder (include it, link it, take its symbols)?
function may(from, to) {
    if (from == to || (to in shared)) return 1
    if ((from, to) in allowed) return 1
    if (from in everything && row_table[to] == 1) return 1
    return 0
}

# May a row link an outside library (a name no row claims)?
function may_outside(from, name,    i, pat) {
    for (i = 1; i <= use_count[from]; i++) {
        pat = use_raw[from, i]
        if (folder_key(pat) in is_row) continue
        if (glob(name, pat)) return 1
    }
    return 0
}

# A name against a pattern whose "*" stands for any text.
function glob(s, pat,    parts, n, i, at, rest, k) {
    n = split(pat, parts, "*")
    if (n == 1) return s == pat
    if (substr(s, 1, length(parts[1])) != parts[1]) return 0
    at = length(parts[1]) + 1
    for (i = 2; i < n; i++) {
        if (parts[i] == "") continue
        rest = substr(s, at)
        k = index(rest, parts[i])
        if (k == 0) return 0
        at += k - 1 + length(parts[i])
    }
    return length(parts[n]) == 0 || (length(s) - at + 1 >= length(parts[n]) && substr(s, length(s) - length(parts[n]) + 1) == parts[n])
}

function dirname(p) {
    if (p !~ /\//) return "."
    sub(/\/[^\/]*$/, "", p)
    return p
}

# "a/b/../c/./d" -> "a/c/d"; "" when it climbs out of the top.
function normal(p,    parts, n, i, out, m) {
    n = split(p, parts, "/")
    m = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == "..") {
            if (m == 0) return ""
            m--
            continue
        }
        out[++m] = parts[i]
    }
    p = ""
    for (i = 1; i <= m; i++) p = p (i > 1 ? "/" : "") out[i]
    return p
}

# The file an include names, "" when it lies outside the tree (the system, Qt, gtest).
function resolve(file, kind, name, row,    cand, i) {
    if (kind == "q") {
        cand = normal(dirname(file) "/" name)
        if (cand in files) return cand
    }
    for (i = 1; i <= inc_count[row]; i++) {
        cand = normal(inc_dir[row, i] "/" name)
        if (cand in files) return cand
    }
    return ""
}

function fail(msg) {
    print msg
    crossings++
}

BEGIN {
    FS = " "
    table_no = 0
}

FNR == 1 { file_no++ }

# ---- The tables of docs/architecture.md -------------------------------------------------------
file_no == 1 {
    if ($0 !~ /^\|/) {
        mode = ""
        next
    }
    split($0, head, "|")
    if (trim(head[2]) == "Folder") {
        mode = "layers"
        table_no++
        next
    }
    if (trim(head[2]) == "Rule") {
        mode = "rules"
        next
    }
    if (mode == "layers") table_row($0)
    else if (mode == "rules") rule_row($0)
    next
}

# ---- The facts ----------------------------------------------------------------------------------
$1 == "T" { target_type[$2] = $3; target_folder[$2] = $4; next }
$1 == "S" { source[$2, ++source_count[$2]] = $3; next }
$1 == "I" { include_of[$2, ++include_count[$2]] = $3; next }
# Graphviz gives the items a target links itself; the file API gives every target it depends on
# in any configuration, the ones its links bring along too.
$1 == "D" || $1 == "E" {
    if ($2 == $3) next
    if (!(($2, $3) in edge)) {
        edge[$2, $3] = 1
        out_edge[$2, ++out_count[$2]] = $3
    }
    if ($1 == "E" && !(($2, $3) in direct)) {
        direct[$2, $3] = 1
        direct_edge[$2, ++direct_count[$2]] = $3
    }
    linked[$2] = 1
    next
}
$1 == "F" { files[$2] = 1; next }
$1 == "K" { file_macro[$2] = 1; next }
$1 == "M" { fail($3 " has no built lib" $2 ".a: build it, or give the check a built tree"); next }
$1 == "C" { inc_file[++incs] = $2; inc_line[incs] = $3; inc_kind[incs] = $4; inc_name[incs] = $5; next }
$1 == "Y" {
    if ($3 == "U") {
        if (!(($2, $4) in wants)) {
            wants[$2, $4] = 1
            want_sym[++want_count] = $4
            want_target[want_count] = $2
        }
    } else if ($3 ~ /^[TDBRCGSiu]$/) {
        if (!(($2, $4) in defines)) {
            defines[$2, $4] = 1
            definer[$4] = ($4 in definer) ? definer[$4] " " $2 : $2
        }
    }
    next
}

END {
    # The "may" lists: folders of the tables, the rest outside libraries.
    for (i = 1; i <= rows; i++) {
        key = row_order[i]
        for (j = 1; j <= use_count[key]; j++) {
            to = folder_key(use_raw[key, j])
            if (to in is_row) allowed[key, to] = 1
            else if (use_raw[key, j] ~ /\//) table_fault(row_name(key) " may use " use_raw[key, j] ", which no row names")
        }
    }
    for (k in never) {
        split(k, ft, SUBSEP)
        if (!(ft[1] in is_row) || !(ft[2] in is_row)) table_fault("the rule " row_name(ft[1]) " never " row_name(ft[2]) " names no row")
    }

    # The table itself has no cycle.
    for (i = 1; i <= rows; i++) state[row_order[i]] = 0
    for (i = 1; i <= rows; i++)
        if (state[row_order[i]] == 0) visit(row_order[i], row_order[i])

    # Every target of the build stands in a row.
    for (t in target_type) {
        if (!(t in target_row)) {
            fail(target_folder[t] "/CMakeLists.txt: target " t " (" tolower(target_type[t]) ") stands in no row of docs/architecture.md")
            continue
        }
        # Its sources lie in its row's folder.
        for (i = 1; i <= source_count[t]; i++) {
            s = source[t, i]
            r = row_of_path(s)
            if (r != target_row[t])
                fail(t " (" row_name(target_row[t]) ") compiles " s ", which lies in " (r == "" ? "no folder of the table" : row_name(r)))
        }
        # Its include folders are its own or of a folder it may use.
        for (i = 1; i <= include_count[t]; i++) {
            d = include_of[t, i]
            r = row_of_path(d)
            if (r != "" && !may(target_row[t], r))
                fail(t " (" row_name(target_row[t]) ") has the include folder " d ", which is " row_name(r) "'s")
            inc_dir[target_row[t], ++inc_count[target_row[t]]] = d
        }
    }
    for (key in is_row) {
        # A header finds what its folder's targets find, and the top folders of its side.
        inc_dir[key, ++inc_count[key]] = "src"
        if (key !~ /^src\//) inc_dir[key, ++inc_count[key]] = "tests"
    }

    # Every link edge keeps to the table: what a target links itself, and what it depends on
    # that its own links do not bring along (a link only one configuration has).
    for (a in linked) {
        if (!(a in target_row)) continue # told above, or an outside target's own links
        split("", seen)
        qhead = 1
        qtail = 0
        queue[++qtail] = a
        while (qhead <= qtail) {
            x = queue[qhead++]
            for (i = 1; i <= direct_count[x]; i++) {
                y = direct_edge[x, i]
                if (!(y in seen)) {
                    seen[y] = 1
                    queue[++qtail] = y
                }
            }
        }
        for (i = 1; i <= out_count[a]; i++) {
            b = out_edge[a, i]
            if (!((a, b) in direct) && (b in seen)) continue
            if (b in target_row) {
                if (!may(target_row[a], target_row[b]))
                    fail(a " (" row_name(target_row[a]) ") links " b " (" row_name(target_row[b]) "), which " row_name(target_row[a]) " may not use")
            } else if (b in target_type) {
                # told above: a target in no row
            } else if (!may_outside(target_row[a], b)) {
                fail(a " (" row_name(target_row[a]) ") links " b ", which the table does not allow " row_name(target_row[a]))
            }
        }
    }

    # What must never be reached: the closure of the rows' targets, told by its shortest path
    # of the target's own links (or else through what the file API adds).
    for (k in never) {
        split(k, ft, SUBSEP)
        for (t in target_row) {
            if (target_row[t] != ft[1] || !(t in target_type)) continue
            path = reach(t, ft[2], 1)
            if (path == "") path = reach(t, ft[2], 0)
            if (path != "") fail(t " reaches " row_name(ft[2]) ", which the table says it never reaches: " path)
        }
    }

    # Every include keeps to the table.
    for (i = 1; i <= incs; i++) {
        f = inc_file[i]
        from = row_of_path(f)
        if (from == "") {
            if (f ~ /^src\// && !(f in homeless)) fail(f ": lies in no folder of docs/architecture.md")
            homeless[f] = 1
            continue
        }
        if (inc_kind[i] == "m") {
            # Its definitions are checked as the includes they are.
            if (!(inc_name[i] in file_macro))
                fail(f ":" inc_line[i] ": includes through a macro (" inc_name[i] ") defined nowhere in the tree, which the check cannot follow")
            continue
        }
        p = resolve(f, inc_kind[i], inc_name[i], from)
        if (p == "") continue
        to = row_of_path(p)
        if (to == "" || may(from, to)) continue
        fail(f ":" inc_line[i] ": " row_name(from) " includes " inc_name[i] " (" p ", " row_name(to) "), which " row_name(from) " may not use")
    }

    # The symbols each library takes from the others.
    for (i = 1; i <= want_count; i++) {
        a = want_target[i]
        s = want_sym[i]
        if ((a, s) in defines) continue
        if (!(s in definer) || !(a in target_row)) continue # the system's, or told above
        n = split(definer[s], by, " ")
        ok = 0
        for (j = 1; j <= n; j++)
            if (!(by[j] in target_row) || may(target_row[a], target_row[by[j]])) ok = 1
        if (ok) continue
        pair = a SUBSEP by[1]
        if (!(pair in taken)) {
            taken[pair] = 0
            taken_order[++pairs] = pair
        }
        taken[pair]++
        if (taken[pair] <= 3) taken_syms[pair] = taken_syms[pair] " " s
        else if (taken[pair] == 4) taken_syms[pair] = taken_syms[pair] " ..."
    }
    for (i = 1; i <= pairs; i++) {
        split(taken_order[i], ab, SUBSEP)
        fail(ab[1] " (" row_name(target_row[ab[1]]) ") takes " taken[taken_order[i]] " symbol(s) from " ab[2] " (" row_name(target_row[ab[2]]) "), which " row_name(target_row[ab[1]]) " may not use:" taken_syms[taken_order[i]])
    }
    print "crossings " crossings + faults
}

# Depth-first walk of the table's "may" graph; an edge back to a row on the walk is a cycle.
function visit(key, start,    j, to, d, cycle) {
    state[key] = 1
    stack[++depth] = key
    for (j = 1; j <= rows; j++) {
        to = row_order[j]
        if (to == key || !((key, to) in allowed)) continue
        if (state[to] == 1) {
            cycle = row_name(to)
            for (d = depth; d >= 1 && stack[d] != to; d--) cycle = row_name(stack[d]) " -> " cycle
            table_fault("the table has a cycle: " row_name(to) " -> " cycle)
        } else if (state[to] == 0) {
            visit(to, start)
        }
    }
    depth--
    state[key] = 2
}

# The shortest path from a target to any target of a row ("" when none), over the items the
# targets link themselves (own) or over every dependency.
function reach(t, row, own,    seen, via, queue, qhead, qtail, x, y, i, n, path, z) {
    qhead = 1
    qtail = 0
    queue[++qtail] = t
    seen[t] = 1
    while (qhead <= qtail) {
        x = queue[qhead++]
        n = own ? direct_count[x] : out_count[x]
        for (i = 1; i <= n; i++) {
            y = own ? direct_edge[x, i] : out_edge[x, i]
            if (y in seen) continue
            seen[y] = 1
            via[y] = x
            queue[++qtail] = y
            if ((y in target_row) && target_row[y] == row) {
                path = y
                for (z = y; z != t; z = via[z]) path = via[z] " -> " path
                return path
            }
        }
    }
    return ""
}
