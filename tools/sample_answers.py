"""The answer checks of the sample bank, which tools/make-sample-bank.py
runs on the questions of its source before it writes the bank: every answer
that rests on a computation, computed again."""

import fractions
import itertools

F = fractions.Fraction


def answer_checks(questions, fail):
    """The helpers of the answer checks over the questions."""
    def find(text):
        """The question whose text begins with text."""
        hits = [q for q in questions if q["text"].startswith(text)]
        if len(hits) != 1:
            fail("answer check: %d questions begin with %r" % (len(hits), text))
        return hits[0]

    def expect(text, correct):
        """The question beginning with text must mark exactly these items."""
        q = find(text)
        if sorted(q["correct"]) != sorted(correct):
            fail("answer check: %r marks %r, computed %r"
                 % (text, q["correct"], sorted(correct)))

    def choose(text, candidates):
        """candidates: item -> bool (computed truth); the marks must agree."""
        q = find(text)
        items = q["correct"] + q["incorrect"]
        if sorted(items) != sorted(candidates):
            fail("answer check: %r has items %r, checked %r"
                 % (text, items, sorted(candidates)))
        expect(text, [i for i, ok in candidates.items() if ok])

    return find, expect, choose


def verify_answers(questions, fail):
    """Re-compute every computed answer of the bank; fail(message) ends the
    checks at the first answer that disagrees."""
    find, expect, choose = answer_checks(questions, fail)
    # 2進数 1011.01
    value = F(int("101101", 2), 4)
    choose("2進数 1011.01", {s: F(s) == value for s in
                             ("11.25", "11.01", "13.25", "11.5")})

    # 16進数 3A.2B: イ is (3*16^3 + 10*16^2 + 2*16 + 11) / 16^2.
    hexval = 0x3A + F(0x2B, 256)
    top = 3 * 16 ** 3 + 10 * 16 ** 2 + 2 * 16 + 11
    choose("図の問いに答えよ。16進数", {
        "ア": F(top, 16 ** 3) == hexval,
        "イ": F(top, 16 ** 2) == hexval,
        "ウ": F(top, 10 ** 2) == hexval})

    # −5 in 8-bit two's complement
    choose("10進数の −5", {s: s == format(-5 & 0xFF, "08b") for s in
                          ("11111011", "10000101", "11111010", "00000101")})

    # finite binary fractions: the denominator is a power of two
    def finite(s):
        d = F(s).denominator
        return d & (d - 1) == 0
    q = find("次の10進数の小数")
    choose("次の10進数の小数", {s: finite(s) for s in q["correct"] + q["incorrect"]})

    # Karnaugh map of f = ¬A·C + B·¬D
    def f(a, b, c, d):
        return (not a and c) or (b and not d)
    exprs = {
        "ア": lambda a, b, c, d: (a and b) or (c and not d),
        "イ": lambda a, b, c, d: (not a and c) or (b and not d),
        "ウ": lambda a, b, c, d: (a and not c) or (not b and d),
        "エ": lambda a, b, c, d: (not a and b) or (c and d),
    }
    inputs = list(itertools.product((0, 1), repeat=4))
    choose("図のカルノー図", {k: all(bool(e(*v)) == bool(f(*v)) for v in inputs)
                           for k, e in exprs.items()})

    # M/M/1: mean wait in queue by Pollaczek-Khinchine with exponential
    # service (E[S^2] = 2 Es^2), compared with the four formulas.
    es, rho = F(3), F(3, 5)
    lam = rho / es
    wq = lam * 2 * es * es / (2 * (1 - rho))
    choose("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Es", {
        "ア": wq == rho / (1 - rho) * es, "イ": wq == rho / (1 + rho) * es,
        "ウ": wq == es / rho, "エ": wq == rho * es})
    # response time = waiting time + service time (AVERAGERESPONSE)
    tw, ts = wq, es
    response = tw + ts
    choose("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Ts", {
        "ア": response == tw - ts, "イ": response == tw + ts})
    # numeric M/M/1: Es 10 ms, rho 0.8
    es, rho = F(10), F(4, 5)
    resp = rho / (1 - rho) * es + es
    choose("M/M/1 の待ち行列モデルで、平均サービス時間が 10", {
        s: F(s[:-3]) == resp for s in
        ("50ミリ秒", "8ミリ秒", "12.5ミリ秒", "18ミリ秒", "40ミリ秒")})

    # binary search: count the average comparisons; it grows like log2 n
    def average_probes(n):
        total = 0
        for target in range(n):
            lo, hi, probes = 0, n - 1, 0
            while lo <= hi:
                mid = (lo + hi) // 2
                probes += 1
                if mid == target:
                    break
                if mid < target:
                    lo = mid + 1
                else:
                    hi = mid - 1
            total += probes
        return F(total, n)
    a1, a2 = average_probes(1023), average_probes(2047)
    if not (0 < a2 - a1 < 2 and a1 < 10):       # +1 step per doubling
        fail("answer check: binary search average %s, %s" % (a1, a2))
    expect("昇順に整列された n 個", ["イ"])

    # parallel availability
    avail = 1 - (1 - F(9, 10)) ** 2
    q = find("稼働率 0.9 の装置を2台並列")
    choose("稼働率 0.9 の装置を2台並列", {s: F(s) == avail for s in
                                    q["correct"] + q["incorrect"]})

    # sum of 25n/26^n for n = 1..10
    total = sum(F(25 * n, 26 ** n) for n in range(1, 11))
    base, small, last = F(26, 25), F(1, 25 * 26 ** 9), F(10, 26 ** 10)
    choose("図の問いに答えよ。n を 1 から 10", {
        "ア": total == base + small + last,
        "イ": total == base - small + last,
        "ウ": total == base - small - last})

    # MTBF / (MTBF + MTTR)
    avail = F(600, 600 + 150)
    q = find("ある装置の MTBF")
    choose("ある装置の MTBF", {s: F(s) == avail for s in
                              q["correct"] + q["incorrect"]})

    # geometric series
    for a, r, n in ((F(3), F(2), 5), (F(5), F(1, 3), 7), (F(-2), F(-3), 4)):
        s = sum(a * r ** k for k in range(n))
        if s != a * (1 - r ** n) / (1 - r) or \
                s == a * (1 - r ** (n + 1)) / (1 - r):
            fail("answer check: geometric series")
    expect("初項 a、公比 r", ["ア"])

    # transfer time: 10^6 bytes over 100 Mbit/s at 80 %
    secs = F(8 * 10 ** 6) / (F(100 * 10 ** 6) * F(8, 10))
    q = find("1Mバイトのファイル")
    choose("1Mバイトのファイル", {s: F(s[:-1]) == secs for s in
                              q["correct"] + q["incorrect"]})

    # index addressing
    memory = dict(zip(range(100, 107), (102, 104, 105, 106, 107, 108, 110)))
    q = find("図のように、指標レジスタ")
    choose("図のように、指標レジスタ", {s: int(s) == memory[100 + 3] for s in
                                  q["correct"] + q["incorrect"]})

    # picture size: 1024 x 768 pixels of 3 bytes, in units of 10^6 bytes
    mb = F(1024 * 768 * 3, 10 ** 6)
    q = find("横 1024 画素")
    choose("横 1024 画素", {s: abs(F(s[1:-4]) - mb) < F(1, 20) for s in
                          q["correct"] + q["incorrect"]})

    # arrow diagram: A 1->2 3, B 1->3 5, C 2->4 3, D 3->4 4, dummy 2->3
    acts = {"A": (1, 2, 3), "B": (1, 3, 5), "C": (2, 4, 3), "D": (3, 4, 4),
            "dummy": (2, 3, 0)}

    def schedule(durations):
        early = {1: 0}
        for node in (2, 3, 4):
            early[node] = max(early[i] + durations[k]
                              for k, (i, j, _) in acts.items() if j == node)
        late = {4: early[4]}
        for node in (3, 2, 1):
            late[node] = min(late[j] - durations[k]
                             for k, (i, j, _) in acts.items() if i == node)
        return early, late
    dur = {k: v[2] for k, v in acts.items()}
    early, late = schedule(dur)
    float_of = {k: late[j] - early[i] - d for k, (i, j, d) in acts.items()}
    critical = sorted(k for k, fl in float_of.items() if fl == 0)
    delayed = dict(dur, A=dur["A"] + 2)
    reach = {2}                 # nodes reached from the end of A
    for _ in acts:
        reach |= {j for i, j, _ in acts.values() if i in reach}
    d_needs_a = acts["D"][0] in reach
    choose("図のアローダイアグラム", {
        "全体の所要日数は9日である": early[4] == 9,
        "クリティカルパスは B→D である": critical == ["B", "D"],
        "作業Aが2日遅れても、全体の所要日数は変わらない":
            schedule(delayed)[0][4] == early[4],
        "全体の所要日数は6日である": early[4] == 6,
        "作業Cの余裕日数は0日である": float_of["C"] == 0,
        "作業Dは、作業Aの終了を待たずに開始できる": not d_needs_a})

    # logic gates with A = B = 1
    a = b = 1
    gates = {"NAND": 1 - (a & b), "NOR": 1 - (a | b), "XOR（排他的論理和）": a ^ b,
             "AND": a & b, "OR": a | b}
    choose("入力 A、B がともに 1", {k: out == 0 for k, out in gates.items()})

    # pipeline: instruction i (from 0) leaves stage 6 at cycle i + 6
    cycles = max(i + 6 for i in range(6))
    q = find("図のように、6個の命令")
    choose("図のように、6個の命令", {s: int(s[:-4]) == cycles for s in
                                q["correct"] + q["incorrect"]})

    # /26 subnet
    hosts = 2 ** (32 - 26) - 2
    q = find("IPv4 で、サブネットマスク")
    choose("IPv4 で、サブネットマスク", {s: int(s) == hosts for s in
                                   q["correct"] + q["incorrect"]})
    if sum(bin(int(x)).count("1") for x in "255.255.255.192".split(".")) != 26:
        fail("answer check: mask length")

    # well-known ports
    ports = {"HTTP": 80, "HTTPS": 443, "SMTP": 25, "SSH": 22, "DNS": 53,
             "POP3": 110, "TELNET": 23, "FTP（制御）": 21}
    q = find("サービスとウェルノウンポート番号")
    choose("サービスとウェルノウンポート番号", {
        s: ports[s.split("：")[0]] == int(s.split("：")[1])
        for s in q["correct"] + q["incorrect"]})

    # units in series: the system runs only while all three run
    series = F(9, 10) * F(8, 10) * F(9, 10)
    q = find("図のシステム構成で、通信制御装置の稼働率")
    choose("図のシステム構成で、通信制御装置の稼働率", {
        s: F(s) == series for s in q["correct"] + q["incorrect"]})

    # stack
    stack, popped = [], []
    for op in ("push 1", "push 2", "pop", "push 3", "pop", "pop"):
        if op == "pop":
            popped.append(stack.pop())
        else:
            stack.append(int(op.split()[1]))
    q = find("空のスタック")
    choose("空のスタック", {s: s == "、".join(map(str, popped)) for s in
                          q["correct"] + q["incorrect"]})

    # queue
    queue, taken = [1, 2, 3], []
    taken.append(queue.pop(0))
    queue.append(4)
    taken += [queue.pop(0), queue.pop(0)]
    choose("空のキュー", {s: int(s) == taken[-1] for s in ("1", "2", "3", "4")})

    # largest unsigned byte
    q = find("1バイト（8ビット）")
    choose("1バイト（8ビット）", {s: int(s) == 2 ** 8 - 1 for s in
                              q["correct"] + q["incorrect"]})

    # shift left by two bits
    choose("符号なし2進数を左に2ビット", {
        s: F(s[:-1]) == F((0b101 << 2), 0b101)
        for s in ("4倍", "2倍", "8倍", "1/4倍")})

    # 100 in other bases
    bases = {"16進数": 16, "8進数": 8, "2進数": 2}
    q = find("次のうち、10進数の 100")
    choose("次のうち、10進数の 100", {
        s: int(s.split()[1], bases[s.split()[0]]) == 100
        for s in q["correct"] + q["incorrect"]})
