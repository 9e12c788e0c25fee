#!/usr/bin/env python3
"""Write examples/data.txt, Morivane's sample question bank.

Usage: tools/make-sample-bank.py [OUTPUT]      (default: examples/data.txt)

The questions live below as Python data.  Before anything is written the
script
  1. re-computes every answer that rests on a computation and stops when a
     marked answer disagrees (verify_answers);
  2. checks every record against the bank format: numbering 1..N, header
     counts, item counts, item sizes in Shift-JIS bytes, the tenth-item rule,
     no body line starting with "#" or "$", question text size, and the
     picture names (validate);
  3. encodes the bank in code page 932 with CR LF line ends, then reads the
     bytes back the way the program does (line reader, header scan, item
     scan) and compares the result with the data (read_back).
Any fault ends the script with a message and a non-zero exit code, and no
file is written.
"""

import fractions
import itertools
import os
import sys

F = fractions.Fraction

# The 21 pictures built into the program.
PICTURES = (
    "16SINNSU", "ARROWDIAGRAM", "AVERAGERESPONSE", "CARNOT", "DFD_DATAST",
    "DFD_LASTDATA", "DFD_PROCESS", "DUALSYSTEM", "DUPLEXSYSTEM", "HEIRETSU",
    "HISHIGATA", "INDEXREGISTER", "MEIREIMOURA", "MM1", "ORDER", "PIPELINE",
    "SIMPLEXSYSTEM", "TANDEMSYSTEM", "TOUHIGUTAI", "TOUHIKOUSIKI",
    "UNYOUKANRI",
)

MAX_QUESTIONS = 999
MAX_ITEMS = 10
MAX_ITEM_BYTES = 99
MAX_TEXT_BYTES = 1022          # plus the line feed: one 1023-byte line
WHITE = b"\t\n\x0b\x0c\r "


def Q(text, correct, incorrect, picture=None):
    """One question: its text, the correct items, the incorrect items."""
    return {"text": text, "correct": list(correct),
            "incorrect": list(incorrect), "picture": picture}


# The bank, in file order.  Numbers are given by position, from 1.
QUESTIONS = [
    Q("2進数 1011.01 を10進数で表したものはどれか。",
      ["11.25"], ["11.01", "13.25", "11.5"]),

    Q("図の問いに答えよ。16進数 3A.2B と等しいものはどれか。",
      ["イ"], ["ア", "ウ"], "16SINNSU"),

    Q("10進数の −5 を、8ビットの2の補数表現で表したものはどれか。",
      ["11111011"], ["10000101", "11111010", "00000101"]),

    Q("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Ts、"
      "平均待ち時間を Tw とするとき、平均応答時間を表す式はどれか。",
      ["イ"], ["ア"], "AVERAGERESPONSE"),

    Q("次の10進小数のうち、2進数で有限の桁数で正確に表せるものをすべて選べ。",
      ["0.5", "0.25", "0.75", "0.125", "0.375"],
      ["0.1", "0.2", "0.3", "0.6", "0.7"]),

    Q("図のカルノー図で表される論理関数 f と等しい論理式はどれか。",
      ["イ"], ["ア", "ウ", "エ"], "CARNOT"),

    Q("次のうち、TCP/IP のネットワークで用いられるプロトコルをすべて選べ。",
      ["HTTP", "SMTP", "POP3", "IMAP4", "FTP", "DNS", "DHCP", "TCP", "UDP",
       "IP"], []),

    Q("図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Es、"
      "窓口の利用率を ρ とするとき、平均待ち時間 W を求める式はどれか。",
      ["ア"], ["イ", "ウ", "エ"], "MM1"),

    Q("半導体メモリに関する次の記述のうち、正しいものをすべて選べ。"
      "正しいものがなければ、何も選ばずに OK を押す。",
      [],
      ["DRAM はフリップフロップで構成され、リフレッシュ動作が不要である",
       "SRAM は DRAM よりも集積度が高く安価なので、主記憶に広く使われる",
       "フラッシュメモリは電源を切ると記憶内容が失われる揮発性メモリである"]),

    Q("昇順に整列された n 個のデータから、2分探索法で目的のデータを探す。"
      "比較回数の平均のオーダーとして適切なものを、図の選択肢から選べ。",
      ["イ"], ["ア", "ウ"], "ORDER"),

    Q("稼働率 0.9 の装置を2台並列に接続したシステムがある。"
      "少なくとも1台が稼働していればシステムは稼働しているとみなすとき、"
      "システムの稼働率はどれか。",
      ["0.99"], ["0.81", "0.9", "0.95", "0.999"]),

    Q("図の問いに答えよ。n を 1 から 10 まで変えたときの 25n/26^n の総和と"
      "等しい式はどれか。",
      ["ウ"], ["ア", "イ"], "TOUHIGUTAI"),

    Q("ある装置の MTBF が 480 時間、MTTR が 20 時間であるとき、"
      "この装置の稼働率はどれか。",
      ["0.96"], ["0.04", "0.95", "0.98"]),

    Q("初項 a、公比 r（r≠1）の等比数列の、初項から第 n 項までの和を表す式は"
      "どれか。図の選択肢から選べ。",
      ["ア"], ["イ"], "TOUHIKOUSIKI"),

    Q("1Mバイトのファイルを、伝送速度 100Mビット/秒の回線で転送する。"
      "伝送効率が 80% のとき、転送にかかる時間は何秒か。"
      "ここで、1Mバイト＝10^6 バイト、1Mビット＝10^6 ビットとする。",
      ["0.1秒"], ["0.0125秒", "0.08秒", "0.8秒", "1秒"]),

    Q("図のように、指標レジスタの値が 3、命令のアドレス部の値が 100 である。"
      "指標アドレス指定方式（インデックス修飾）で命令を実行するとき、"
      "有効アドレスが指す主記憶から読み出される値はどれか。",
      ["106"], ["102", "103", "105", "107"], "INDEXREGISTER"),

    Q("横 1024 画素、縦 768 画素で、1画素を 24 ビットで表すカラー画像がある。"
      "圧縮しないときのデータ量は約何Mバイトか。"
      "ここで、1Mバイト＝10^6 バイトとする。",
      ["約2.4Mバイト"],
      ["約0.8Mバイト", "約7.1Mバイト", "約18.9Mバイト", "約24Mバイト"]),

    Q("図のアローダイアグラム（破線の矢印はダミー作業）について、"
      "正しい記述をすべて選べ。",
      ["全体の所要日数は9日である",
       "クリティカルパスは B→D である",
       "作業Aが2日遅れても、全体の所要日数は変わらない"],
      ["全体の所要日数は7日である",
       "作業Cの余裕日数は0日である",
       "作業Dは、作業Aの終了を待たずに開始できる"], "ARROWDIAGRAM"),

    Q("入力 A、B がともに 1 のとき、出力が 0 になる論理ゲートをすべて選べ。",
      ["NAND", "NOR", "XOR（排他的論理和）"], ["AND", "OR"]),

    Q("図のように、6個の命令を6ステージのパイプラインで実行する。"
      "各ステージの処理時間は1サイクルで、パイプラインの乱れは起きないものとする。"
      "6個の命令の実行がすべて終わるまでのサイクル数はどれか。",
      ["11サイクル"], ["6サイクル", "12サイクル", "36サイクル"], "PIPELINE"),

    Q("IPv4 で、サブネットマスクが 255.255.255.192（/26）のサブネットに"
      "割り当てられるホストアドレスの最大数はどれか。ここで、ネットワーク"
      "アドレスとブロードキャストアドレスはホストに割り当てないものとする。",
      ["62"], ["30", "64", "126", "192", "254"]),

    Q("DFD（データフロー図）において、図の2本の平行線の記号が表すものはどれか。",
      ["データストア"], ["プロセス", "データフロー", "外部実体"],
      "DFD_DATAST"),

    Q("サービスとウェルノウンポート番号の組合せのうち、正しいものをすべて選べ。",
      ["HTTP：80", "HTTPS：443", "SMTP：25", "SSH：22", "DNS：53"],
      ["POP3：25", "TELNET：22", "FTP（制御）：80"]),

    Q("DFD（データフロー図）において、図の長方形の記号が表すものはどれか。",
      ["外部実体（データの源泉・吸収）"],
      ["データストア", "プロセス（処理）", "データフロー"], "DFD_LASTDATA"),

    Q("次の記憶装置・記憶媒体のうち、電源を切ると記憶内容が失われる"
      "（揮発性の）ものをすべて選べ。",
      ["DRAM", "SRAM", "レジスタ", "キャッシュメモリ"],
      ["フラッシュメモリ", "SSD", "HDD", "マスクROM", "DVD-ROM"]),

    Q("DFD（データフロー図）における図の円の記号について、"
      "正しい記述をすべて選べ。",
      ["データを変換・加工する処理（プロセス）を表す",
       "入力のデータフローと出力のデータフローの両方をもつ"],
      ["データを一時的または永続的に蓄える場所を表す",
       "システムの外部にあるデータの発生源や行き先を表す"], "DFD_PROCESS"),

    Q("JIS Q 27000 で定義される情報セキュリティの3要素（CIA）に当たるものを"
      "すべて選べ。",
      ["機密性", "完全性", "可用性"], ["互換性", "拡張性", "操作性", "経済性"]),

    Q("図のように、2系統の処理装置で同じ処理を同時に行い、その結果を照合"
      "（クロスチェック）しながら運用するシステム構成はどれか。",
      ["デュアルシステム"],
      ["デュプレックスシステム", "シンプレックスシステム", "タンデムシステム"],
      "DUALSYSTEM"),

    Q("データベースのトランザクションがもつべき ACID 特性に含まれるものを"
      "すべて選べ。",
      ["原子性（Atomicity）", "一貫性（Consistency）", "独立性（Isolation）",
       "耐久性（Durability）"],
      ["可用性（Availability）", "機密性（Confidentiality）"]),

    Q("図のシステム構成の説明として、正しいものはどれか。",
      ["現用系に障害が起きると、待機系に切り替えて処理を続ける"],
      ["2系統で同じ処理を同時に行い、結果を照合する",
       "複数のプロセッサを直列につなぎ、処理を分担する",
       "装置を多重化せず、1系統だけで処理する"], "DUPLEXSYSTEM"),

    Q("次の整列アルゴリズムのうち、一般的な実装で安定な"
      "（同じキーをもつ要素の順序が整列後も保たれる）ものをすべて選べ。",
      ["バブルソート", "挿入ソート", "マージソート"],
      ["クイックソート", "ヒープソート", "選択ソート"]),

    Q("図のシステム構成について、正しい記述をすべて選べ。",
      ["装置を多重化していないシンプレックスシステムである",
       "構成する装置のどれか一つが故障すると、システム全体が停止する"],
      ["障害が起きると、待機系に切り替えて処理を続けることができる"],
      "SIMPLEXSYSTEM"),

    Q("空のスタックに対して、push 1、push 2、pop、push 3、pop、pop の順に"
      "操作を行った。pop で取り出されたデータの順序はどれか。",
      ["2、3、1"], ["1、2、3", "2、1、3", "3、2、1"]),

    Q("図のように、複数のプロセッサを直列に接続し、それぞれが処理の一部を"
      "分担するシステム構成はどれか。",
      ["タンデムシステム"],
      ["デュアルシステム", "デュプレックスシステム", "シンプレックスシステム"],
      "TANDEMSYSTEM"),

    Q("空のキューに 1、2、3 の順にデータを入れた後、データを1個取り出した。"
      "次に 4 を入れ、データを2個取り出した。最後に取り出されたデータはどれか。",
      ["3"], ["1", "2", "4"]),

    Q("図の流れ図で、二重の横線で表された記号の意味として適切なものはどれか。",
      ["並列処理（複数の処理を並行して行う）"],
      ["判断", "ループ端", "結合子", "定義済み処理"], "HEIRETSU"),

    Q("M/M/1 の待ち行列モデルで、平均サービス時間が 10 ミリ秒、窓口の利用率が"
      " 0.8 のとき、平均応答時間（平均待ち時間と平均サービス時間の和）は"
      "何ミリ秒か。",
      ["50ミリ秒"], ["8ミリ秒", "12.5ミリ秒", "18ミリ秒", "40ミリ秒"]),

    Q("流れ図（JIS X 0121）で、図のひし形の記号が表すものはどれか。",
      ["判断"], ["処理", "端子", "データ（入出力）", "ループ端", "定義済み処理"],
      "HISHIGATA"),

    Q("OSI 基本参照モデルの7つの層に含まれるものをすべて選べ。",
      ["トランスポート層", "セッション層", "プレゼンテーション層"], []),

    Q("図の流れ図について、命令網羅（すべての命令を少なくとも1回は実行する）"
      "を満たすのに必要なテストケースの最少の数はどれか。",
      ["1件"], ["2件", "3件", "4件"], "MEIREIMOURA"),

    Q("次の記述のうち、正しいものをすべて選べ。"
      "正しいものがなければ、何も選ばずに OK を押す。",
      [],
      ["IPv4 アドレスの長さは 64 ビットである",
       "IPv6 アドレスの長さは 64 ビットである"]),

    Q("図の a～c は、情報システムの運用にかかわる担当の業務を説明したもの"
      "である。a～c と担当の組合せとして適切なものはどれか。",
      ["a＝システム管理者、b＝利用部門、c＝運用管理者"],
      ["a＝運用管理者、b＝利用部門、c＝システム管理者",
       "a＝利用部門、b＝システム管理者、c＝運用管理者",
       "a＝システム管理者、b＝運用管理者、c＝利用部門"], "UNYOUKANRI"),

    Q("著作権法によるプログラムの保護について、正しいものはどれか。",
      ["プログラムは保護されるが、アルゴリズム（解法）は保護されない"],
      ["アルゴリズム（解法）も著作物として保護される",
       "著作権を得るには、文化庁への登録が必要である",
       "プログラム言語も著作物として保護される"]),

    Q("関係データベースの正規化で、繰返し項目（繰返しグループ）を取り除いた"
      "表の形はどれか。",
      ["第1正規形"], ["非正規形", "第2正規形", "第3正規形"]),

    Q("1バイト（8ビット）で表せる符号なし2進整数の最大値（10進数）はどれか。",
      ["255"], ["127", "128", "256", "511", "1023", "65535"]),

    Q("公開鍵暗号方式を用いたディジタル署名について、正しい記述をすべて選べ。",
      ["署名は送信者の秘密鍵を用いて作成する",
       "署名の検証には送信者の公開鍵を用いる"],
      ["署名は受信者の公開鍵を用いて作成する",
       "署名の検証には受信者の秘密鍵を用いる",
       "署名の検証には送信者の秘密鍵を用いる",
       "署名を付けると、メッセージの内容は第三者から読めなくなる",
       "署名があれば、改ざんされた部分を元に戻すことができる",
       "署名には、送信者と受信者が共有する共通鍵が必要である"]),

    Q("符号なし2進数を左に2ビット論理シフトすると、元の値の何倍になるか。"
      "ここで、あふれ（桁あふれ）は起きないものとする。",
      ["4倍"], ["2倍", "8倍", "1/4倍"]),

    Q("次のうち、10進数の 255 と等しいものをすべて選べ。",
      ["16進数 FF", "2進数 11111111", "8進数 377"],
      ["16進数 EF", "8進数 777"]),
]


def fail(message):
    sys.stderr.write("make-sample-bank: %s\n" % message)
    sys.exit(1)


def find(text):
    """The question whose text begins with text (for the answer checks)."""
    hits = [q for q in QUESTIONS if q["text"].startswith(text)]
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


def verify_answers():
    """Re-compute every computed answer of the bank."""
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
    q = find("次の10進小数")
    choose("次の10進小数", {s: finite(s) for s in q["correct"] + q["incorrect"]})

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
    avail = F(480, 480 + 20)
    choose("ある装置の MTBF", {s: F(s) == avail for s in
                              ("0.96", "0.04", "0.95", "0.98")})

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
        "全体の所要日数は7日である": early[4] == 7,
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

    # 255 in other bases
    bases = {"16進数": 16, "8進数": 8, "2進数": 2}
    q = find("次のうち、10進数の 255")
    choose("次のうち、10進数の 255", {
        s: int(s.split()[1], bases[s.split()[0]]) == 255
        for s in q["correct"] + q["incorrect"]})


def sjis(text, what):
    try:
        return text.encode("cp932")
    except UnicodeEncodeError as e:
        fail("%s: %r has a character outside code page 932 (%s)"
             % (what, text, e))


def validate():
    """Check every record against the bank format; give the bank's lines."""
    if not 1 <= len(QUESTIONS) <= MAX_QUESTIONS:
        fail("the bank must hold 1 to %d questions" % MAX_QUESTIONS)
    seen_pictures = []
    lines = []
    for number, q in enumerate(QUESTIONS, 1):
        where = "question %d" % number
        items = len(q["correct"]) + len(q["incorrect"])
        correct = len(q["correct"])
        if not 1 <= items <= MAX_ITEMS:
            fail("%s: %d items (1 to %d)" % (where, items, MAX_ITEMS))
        if q["picture"] is None:
            header = "#%d,%d,%d" % (number, items, correct)
        else:
            if q["picture"] not in PICTURES:
                fail("%s: %r is no picture of the set" % (where, q["picture"]))
            seen_pictures.append(q["picture"])
            header = "$%d,%d,%d,%s" % (number, items, correct, q["picture"])
        text = sjis(q["text"], where)
        if not text:
            fail("%s: empty question text" % where)
        if len(text) > MAX_TEXT_BYTES:
            fail("%s: question text has %d bytes (at most %d)"
                 % (where, len(text), MAX_TEXT_BYTES))
        if text[:1] in (b"#", b"$"):
            fail("%s: question text begins with # or $" % where)
        for bad in (b"\n", b"\r", b"\x1a", b"\x00"):
            if bad in text:
                fail("%s: question text holds byte %r" % (where, bad))
        body = [text]
        all_items = q["correct"] + q["incorrect"]
        if len(set(all_items)) != len(all_items):
            fail("%s: an item appears twice" % where)
        for kind, group in (("correct", q["correct"]),
                            ("incorrect", q["incorrect"])):
            if not group:
                continue
            if len(group) > MAX_ITEMS:
                fail("%s: %d %s items on one line" % (where, len(group), kind))
            encoded = []
            for index, item in enumerate(group):
                raw = sjis(item, where)
                what = "%s, %s item %d %r" % (where, kind, index + 1, item)
                if not 1 <= len(raw) <= MAX_ITEM_BYTES:
                    fail("%s: %d bytes (1 to %d)"
                         % (what, len(raw), MAX_ITEM_BYTES))
                if b"," in raw:
                    fail("%s: holds a comma" % what)
                for bad in (b"\n", b"\r", b"\x1a", b"\x00"):
                    if bad in raw:
                        fail("%s: holds byte %r" % (what, bad))
                if raw[0] in WHITE or raw[-1] in WHITE:
                    fail("%s: begins or ends with white space" % what)
                if index == 9 and any(b in WHITE for b in raw):
                    fail("%s: a tenth item may hold no white space" % what)
                encoded.append(raw)
            line = b",".join(encoded)
            if line[:1] in (b"#", b"$"):
                fail("%s: %s-items line begins with # or $" % (where, kind))
            body.append(line)
        lines.append(header.encode("ascii"))
        lines.extend(body)
        lines.append(b"")                      # free line between records
    missing = sorted(set(PICTURES) - set(seen_pictures))
    twice = sorted(p for p in set(seen_pictures) if seen_pictures.count(p) > 1)
    if missing or twice:
        fail("pictures without a question: %s; pictures used twice: %s"
             % (missing, twice))
    while lines and lines[-1] == b"":
        lines.pop()
    return lines


# ---- reading the bytes back the way the program does ----------------------

def read_lines(data):
    """The line reader: CR LF as LF, 0x1A ends, at most 1023 bytes a line."""
    data = data.split(b"\x1a", 1)[0].replace(b"\r\n", b"\n")
    pos, out = 0, []
    while pos < len(data):
        end = data.find(b"\n", pos)
        end = len(data) if end < 0 else end + 1
        end = min(end, pos + 1023)
        out.append(data[pos:end])
        pos = end
    return out


def read_number(line, pos):
    while pos < len(line) and line[pos] in WHITE:
        pos += 1
    sign = 1
    if pos < len(line) and line[pos:pos + 1] in (b"+", b"-"):
        sign = -1 if line[pos:pos + 1] == b"-" else 1
        pos += 1
    start = pos
    while pos < len(line) and 0x30 <= line[pos] <= 0x39:
        pos += 1
    if pos == start:
        return None, pos
    return sign * int(line[start:pos]), pos


def read_header(line):
    """(number, items, correct, name) with None for fields not read."""
    fields, pos = [], 1
    for k in range(3):
        if k and line[pos:pos + 1] != b",":
            return tuple(fields + [None] * (4 - len(fields)))
        if k:
            pos += 1
        value, pos = read_number(line, pos)
        if value is None:
            return tuple(fields + [None] * (4 - len(fields)))
        fields.append(value)
    name = None
    if line[:1] == b"$" and line[pos:pos + 1] == b",":
        pos += 1
        while pos < len(line) and line[pos] in WHITE:
            pos += 1
        start = pos
        while pos < len(line) and line[pos] not in WHITE:
            pos += 1
        name = line[start:pos].decode("ascii") if pos > start else None
    return tuple(fields + [name])


def scan_items(line):
    line = line.split(b"\x00", 1)[0]
    items, pos = [], 0
    for _ in range(9):
        end = pos
        while end < len(line) and line[end:end + 1] not in (b",", b"\n") \
                and end - pos < 100:
            end += 1
        if end == pos:
            return items
        items.append(line[pos:end])
        if line[end:end + 1] != b",":
            return items
        pos = end + 1
    while pos < len(line) and line[pos] in WHITE:
        pos += 1
    end = pos
    while end < len(line) and line[end] not in WHITE and end - pos < 100:
        end += 1
    if end > pos:
        items.append(line[pos:end])
    return items


def read_back(data):
    """Read the encoded bank as the program does and compare with the data."""
    lines = read_lines(data)
    headers = [i for i, l in enumerate(lines) if l[:1] in (b"#", b"$")]
    if len(headers) != len(QUESTIONS):
        fail("read back: %d header lines for %d questions"
             % (len(headers), len(QUESTIONS)))
    for number, q in enumerate(QUESTIONS, 1):
        found = None
        for i in headers:
            n, items, correct, name = read_header(lines[i])
            if n == number:
                found = i
                break
        if found is None:
            fail("read back: no header line for question %d" % number)
        n, items, correct, name = read_header(lines[found])
        where = "read back, question %d" % number
        if items is None or correct is None or \
                (lines[found][:1] == b"$" and name is None):
            fail("%s: incomplete header line" % where)
        if name is not None and name != q["picture"] or \
                (q["picture"] is not None and lines[found][:1] != b"$"):
            fail("%s: picture %r" % (where, name))
        if not (1 <= items <= 10 and 0 <= correct <= items):
            fail("%s: counts %d,%d" % (where, items, correct))
        body = lines[found + 1:found + 4] + [b"", b"", b""]
        text = body.pop(0)
        if text != sjis(q["text"], where) + b"\n":
            fail("%s: question text differs" % where)
        got_correct, got_incorrect = [], []
        if correct > 0:
            got_correct = scan_items(body.pop(0))
            if len(got_correct) != correct:
                fail("%s: correct-items count" % where)
        if items - correct > 0:
            got_incorrect = scan_items(body.pop(0))
            if len(got_incorrect) != items - correct:
                fail("%s: incorrect-items count" % where)
        if [x.decode("cp932") for x in got_correct] != q["correct"] or \
                [x.decode("cp932") for x in got_incorrect] != q["incorrect"]:
            fail("%s: items differ" % where)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(root, "examples", "data.txt")
    verify_answers()
    lines = validate()
    data = b"".join(line + b"\r\n" for line in lines)
    read_back(data)
    data.decode("cp932")
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        pass
    else:
        fail("the bank decodes as UTF-8; it must be Shift-JIS")
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "wb") as f:
        f.write(data)
    counts = {}
    for q in QUESTIONS:
        n = len(q["correct"]) + len(q["incorrect"])
        counts[n] = counts.get(n, 0) + 1
    sys.stdout.write("wrote %s: %d questions (%d with a picture), %d bytes; "
                     "questions by item count: %s\n"
                     % (out, len(QUESTIONS),
                        sum(q["picture"] is not None for q in QUESTIONS),
                        len(data), counts))


if __name__ == "__main__":
    main()
