#!/usr/bin/env python3
"""Write examples/data.txt, Morivane's sample question bank.

Usage: tools/make-sample-bank.py [--checker PATH] [OUTPUT]
       (default OUTPUT: examples/data.txt; default checker:
       build/host/morivane-check)

The questions live below as Python data: each with its field of the exam
syllabus, its text, its correct items, its wrong items each with the mistake
that it stands for, and why the key is right.  A record is written as its
header line with the field after it, its body lines, and its explanation
(解説) on the free lines after them, which the drill never shows.

Before anything is written the script re-computes every answer that rests on
a computation and stops when a marked answer disagrees (verify_answers).  It
then encodes the bank in code page 932 with CR LF line ends into a temporary
file beside OUTPUT and runs morivane-check on it: the bank is renamed into
place only when the checker reports no error and no warning.  Any fault ends
the script with a message and a non-zero exit code, and OUTPUT is left as it
was.
"""

import argparse
import fractions
import itertools
import os
import subprocess
import sys
import tempfile

F = fractions.Fraction

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The exam syllabus's fields that the questions are tagged with.
FIELDS = (
    "基礎理論", "アルゴリズムとプログラミング", "コンピュータ構成要素",
    "システム構成要素", "マルチメディア", "ネットワーク", "データベース",
    "セキュリティ", "開発技術", "マネジメント", "ストラテジ",
)


def Q(field, text, correct, incorrect, why, picture=None):
    """One question: its syllabus field, its text, the correct items, the
    wrong items (item -> the mistake it stands for) and why the key is
    right."""
    return {"field": field, "text": text, "correct": list(correct),
            "incorrect": list(incorrect), "mistakes": dict(incorrect),
            "why": why, "picture": picture}


# The bank, in file order.  Numbers are given by position, from 1.
QUESTIONS = [
    Q("基礎理論",
      "2進数 1011.01 を10進数で表したものはどれか。",
      ["11.25"],
      {"11.01": "小数部の 01 を10進数の数字のまま写した誤り。",
       "13.25": "整数部の桁の重みを左右逆に付けた（1101 と読んだ）誤り。",
       "11.5": "小数第2位の重みを 2^-1＝0.5 とした誤り。"},
      "整数部 1011 は 8＋2＋1＝11、小数部 .01 は小数第2位が 1 なので "
      "2^-2＝0.25。合わせて 11.25 になる。"),

    Q("基礎理論",
      "図の問いに答えよ。16進数 3A.2B と等しいものはどれか。",
      ["イ"],
      {"ア": "16^3 で割ると小数点を3桁動かしたことになる。小数部は2桁しかない。",
       "ウ": "16進数の小数部を、10進数と同じように 10^2 で割った誤り。"},
      "3A.2B を 16^2 倍すると小数点が2桁右へ移り、整数 3A2B＝"
      "3×16^3＋10×16^2＋2×16＋11 になる。元の値はこれを 16^2 で割ったもの"
      "なので イ。",
      "16SINNSU"),

    Q("基礎理論",
      "10進数の −5 を、8ビットの2の補数表現で表したものはどれか。",
      ["11111011"],
      {"10000101": "先頭の符号ビットだけを 1 にした、符号と絶対値による表現。",
       "11111010": "ビットを反転しただけで 1 を足していない、1の補数。",
       "00000101": "＋5 のままで、負の数にしていない。"},
      "＋5 は 00000101。2の補数は全ビットを反転して（11111010）1 を足した"
      "ものなので 11111011。"),

    Q("基礎理論",
      "図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Ts、"
      "平均待ち時間を Tw とするとき、平均応答時間を表す式はどれか。",
      ["イ"],
      {"ア": "待ち時間にサービス時間が含まれているとみなして差し引いた誤り。"
             "Tw はサービスを受ける前に並んでいる時間だけを表す。"},
      "応答時間は、窓口が空くまで待つ時間とサービスを受ける時間の合計。"
      "したがって平均応答時間は Tw＋Ts で イ。",
      "AVERAGERESPONSE"),

    Q("基礎理論",
      "次の10進数の小数のうち、2進数で表すと有限小数になるものをすべて選べ。",
      ["0.5", "0.25", "0.75", "0.125", "0.375"],
      {"0.1": "1/10 で分母に 5 が残るので、2進数では循環小数になる。",
       "0.2": "1/5 で分母が 5 なので、2進数では循環小数になる。",
       "0.3": "3/10 で分母に 5 が残るので、2進数では循環小数になる。",
       "0.6": "3/5 で分母が 5 なので、2進数では循環小数になる。",
       "0.7": "7/10 で分母に 5 が残るので、2進数では循環小数になる。"},
      "2進数の有限小数になるのは、既約分数にしたとき分母が2のべき乗になる数"
      "だけ。0.5＝1/2、0.25＝1/4、0.75＝3/4、0.125＝1/8、0.375＝3/8 が"
      "それに当たる。誤りの項目はどれも、10進数で短い小数なら2進数でも有限に"
      "なると考えた誤り。"),

    Q("基礎理論",
      "図のカルノー図が表す論理式として適切なものはどれか。",
      ["イ"],
      {"ア": "A・B は AB＝11 の行の4マスすべてを 1 とするが、その行の "
             "CD＝01 と 11 は 0 である。",
       "ウ": "各変数の否定の有無を逆にした式で、たとえば AB＝00、CD＝01 の"
             "マスを 1 にしてしまう。",
       "エ": "￢A・B は AB＝01 の行の4マスすべてを 1 とするが、その行の "
             "CD＝01 は 0 である。"},
      "1 のマスは4マスずつの二つのまとまりに分けられる。AB＝00 と 01 の行の "
      "CD＝11 と 10 の列が ￢A・C、AB＝01 と 11 の行の CD＝00 と 10 の列"
      "（左右の端は隣り合う）が B・￢D なので イ。",
      "CARNOT"),

    Q("ネットワーク",
      "次のうち、TCP/IP の階層モデルでトランスポート層に位置するプロトコルを"
      "すべて選べ。",
      ["TCP", "UDP"],
      {"IP": "インターネット層のプロトコルで、パケットを宛先まで中継する。"
             "TCP/IP という呼び名に引かれて選びやすい。",
       "ICMP": "インターネット層のプロトコルで、エラーの通知や ping に使う。",
       "ARP": "IP アドレスから MAC アドレスを求めるプロトコルで、"
              "トランスポート層より下で働く。",
       "HTTP": "アプリケーション層のプロトコルで、主に TCP を使う。",
       "SMTP": "アプリケーション層の、メールを送信するプロトコル。",
       "POP3": "アプリケーション層の、メールを受信するプロトコル。",
       "DNS": "アプリケーション層の、名前解決のプロトコル。主に UDP を使う。",
       "DHCP": "アプリケーション層の、IP アドレスを自動で割り当てる"
               "プロトコル。UDP を使う。"},
      "トランスポート層はアプリケーションどうしの通信を受け持つ。確認と再送で"
      "信頼性を確保する TCP と、確認を省いて軽く送る UDP がある。"),

    Q("基礎理論",
      "図は M/M/1 の待ち行列モデルに関する問いである。平均サービス時間を Es、"
      "窓口の利用率を ρ とするとき、平均待ち時間 W を求める式はどれか。",
      ["ア"],
      {"イ": "分母の 1−ρ を 1＋ρ とした誤り。利用率が 1 に近づくと待ち時間は"
             "限りなく長くなるはずだが、イ は Es/2 にも届かない。",
       "ウ": "Es/ρ は平均到着間隔（1/λ）で、待ち時間ではない。",
       "エ": "サービス中の客の残り時間だけを数え、先に並んでいる客の分を"
             "忘れた式。"},
      "M/M/1 では、系内にいる客の平均数は ρ/(1−ρ)。到着した客はその全員の"
      "サービスが終わるのを待ち、1人あたり平均 Es かかるので "
      "W＝ρ/(1−ρ)×Es で ア。",
      "MM1"),

    Q("コンピュータ構成要素",
      "半導体メモリに関する次の記述のうち、正しいものをすべて選べ。"
      "正しいものがなければ、何も選ばずに OK を押す。",
      [],
      {"DRAM はフリップフロップで構成され、リフレッシュ動作が不要である":
           "フリップフロップで構成されリフレッシュが不要なのは SRAM。"
           "DRAM はコンデンサに電荷を蓄えるので、リフレッシュが必要である。",
       "SRAM は DRAM よりも集積度が高く安価なので、主記憶に広く使われる":
           "集積度が高く安価で主記憶に使われるのは DRAM。SRAM は高速だが"
           "高価で、キャッシュメモリに使われる。",
       "EEPROM の記憶内容を消去するには、紫外線を当てる必要がある":
           "紫外線で消去するのは EPROM。EEPROM は電気的に消去でき、"
           "フラッシュメモリもその一種である。"},
      "3つの記述はどれも誤りなので、何も選ばずに OK を押すのが正解。"),

    Q("アルゴリズムとプログラミング",
      "昇順に整列された n 個のデータから、2分探索法で目的のデータを探す。"
      "比較回数の平均のオーダーとして適切なものを、図の選択肢から選べ。",
      ["イ"],
      {"ア": "先頭から順に調べる線形探索（逐次探索）のオーダー。",
       "ウ": "マージソートなど、速い整列アルゴリズムのオーダー。"},
      "2分探索は1回の比較で探す範囲を半分にするので、n 個のデータでも"
      "約 log2 n 回の比較で見つかる。よって イ。",
      "ORDER"),

    Q("システム構成要素",
      "稼働率 0.9 の装置を2台並列に接続したシステムがある。"
      "少なくとも1台が稼働していればシステムは稼働しているとみなすとき、"
      "システムの稼働率はどれか。",
      ["0.99"],
      {"0.81": "直列に接続したときの稼働率 0.9×0.9 を求めた誤り。",
       "0.9": "1台の稼働率のままで、並列にした効果を入れていない。",
       "0.18": "ちょうど1台だけが稼働する確率 2×0.9×0.1 だけを数え、"
               "2台とも稼働する場合を忘れた誤り。",
       "0.01": "2台とも停止する確率で、稼働率ではない。"},
      "並列のシステムが停止するのは2台とも停止したときだけで、その確率は "
      "0.1×0.1＝0.01。稼働率は 1−0.01＝0.99。"),

    Q("基礎理論",
      "図の問いに答えよ。n を 1 から 10 まで変えたときの 25n/26^n の総和と"
      "等しい式はどれか。",
      ["ウ"],
      {"ア": "二つの補正項をどちらも足した、符号の誤り。",
       "イ": "最後の項 10/26^10 の符号の誤り。S−S/26 では最後の項が引かれる。"},
      "総和を S とすると、S−S/26 は初項 25/26、公比 1/26 の等比数列10項の和"
      "から 250/26^11 を引いたものになる。これを解くと "
      "S＝26/25−1/(25×26^9)−10/26^10 で ウ。",
      "TOUHIGUTAI"),

    Q("システム構成要素",
      "ある装置の MTBF が 600 時間、MTTR が 150 時間であるとき、"
      "この装置の稼働率はどれか。",
      ["0.8"],
      {"0.2": "MTTR/(MTBF＋MTTR) で、止まっている時間の割合（不稼働率）を"
              "求めた誤り。",
       "0.75": "1−MTTR/MTBF とし、分母に MTTR を入れ忘れた誤り。",
       "0.25": "MTTR/MTBF を求めた誤り。"},
      "稼働率は動いている時間の割合で、MTBF/(MTBF＋MTTR)＝"
      "600/(600＋150)＝0.8。"),

    Q("基礎理論",
      "初項 a、公比 r（r≠1）の等比数列の、初項から第 n 項までの和を表す式は"
      "どれか。図の選択肢から選べ。",
      ["ア"],
      {"イ": "r^(n+1) では第 n＋1 項までの和になる。項の数を一つ多く数えた"
             "誤り。"},
      "和を S とすると S＝a＋ar＋…＋ar^(n−1)。rS を引くと S−rS＝a−ar^n "
      "なので、S＝a(1−r^n)/(1−r) で ア。",
      "TOUHIKOUSIKI"),

    Q("ネットワーク",
      "1Mバイトのファイルを、伝送速度 100Mビット/秒の回線で転送する。"
      "伝送効率が 80% のとき、転送にかかる時間は何秒か。"
      "ここで、1Mバイト＝10^6 バイト、1Mビット＝10^6 ビットとする。",
      ["0.1秒"],
      {"0.0125秒": "バイトをビットに直さず（8倍せず）に割った誤り。",
       "0.08秒": "伝送効率を考えず、100Mビット/秒のまま割った誤り。",
       "0.064秒": "伝送効率を速度に掛けずに、時間に掛けた誤り。"},
      "1Mバイトは 8×10^6 ビット。実際に使える速度は 100×10^6×0.8＝80×10^6 "
      "ビット/秒なので、8×10^6÷(80×10^6)＝0.1 秒。"),

    Q("コンピュータ構成要素",
      "図のように、指標レジスタの値が 3、命令のアドレス部の値が 100 である。"
      "指標アドレス指定方式（インデックス修飾）で命令を実行するとき、"
      "有効アドレスが指す主記憶から読み出される値はどれか。",
      ["106"],
      {"102": "指標レジスタを足さずに 100 番地の内容を読んだ、"
              "直接アドレス指定の誤り。",
       "103": "有効アドレスそのものを答えた誤り。読み出されるのはその番地の"
              "内容。",
       "105": "100 番地の内容 102 を番地とみなして読んだ、"
              "間接アドレス指定の誤り。",
       "110": "103 番地の内容 106 を、さらに番地とみなして読んだ誤り。"},
      "有効アドレスは、アドレス部の 100 に指標レジスタの 3 を足した 103 番地。"
      "その内容は 106。",
      "INDEXREGISTER"),

    Q("マルチメディア",
      "横 1024 画素、縦 768 画素で、1画素を 24 ビットで表すカラー画像がある。"
      "圧縮しないときのデータ量は約何Mバイトか。"
      "ここで、1Mバイト＝10^6 バイトとする。",
      ["約2.4Mバイト"],
      {"約0.8Mバイト": "1画素を1バイトとして計算した誤り。",
       "約3.1Mバイト": "1画素を4バイト（32ビット）として計算した誤り。",
       "約18.9Mバイト": "ビット数のままで、8で割ってバイトに直していない。",
       "約0.3Mバイト": "24ビットを3バイトに直したうえで、さらに8で割った誤り。"},
      "24ビットは3バイトなので、1024×768×3＝2359296 バイトで約2.4Mバイト。"),

    Q("マネジメント",
      "図のアローダイアグラム（破線の矢印はダミー作業）について、"
      "正しい記述をすべて選べ。",
      ["全体の所要日数は9日である",
       "クリティカルパスは B→D である",
       "作業Aが2日遅れても、全体の所要日数は変わらない"],
      {"全体の所要日数は6日である":
           "最も短い経路 A→C を選んだ誤り。全体の日数は最も長い経路で決まる。",
       "作業Cの余裕日数は0日である":
           "C はクリティカルパス上になく、9−(3＋3)＝3日の余裕がある。",
       "作業Dは、作業Aの終了を待たずに開始できる":
           "ダミー作業 2→3 があるので、D は A と B の両方が終わるまで"
           "始められない。"},
      "経路は A→C（6日）、A→ダミー→D（7日）、B→D（9日）。最も長い B→D が"
      "クリティカルパスで、全体は9日。結合点3は B により5日目まで待つので、"
      "3日目に終わる A は2日遅れても全体に響かない。",
      "ARROWDIAGRAM"),

    Q("基礎理論",
      "入力 A、B がともに 1 のとき、出力が 0 になる論理ゲートをすべて選べ。",
      ["NAND", "NOR", "XOR（排他的論理和）"],
      {"AND": "両方が 1 なので出力は 1。否定を付けた NAND と混同しやすい。",
       "OR": "少なくとも一方が 1 なら出力は 1。両方が 1 のとき 0 になる XOR と"
             "混同しやすい。"},
      "A＝B＝1 のとき AND と OR の出力は 1 なので、その否定の NAND と NOR は "
      "0。XOR は二つの入力が等しいので 0 になる。"),

    Q("コンピュータ構成要素",
      "図のように、6個の命令を6ステージのパイプラインで実行する。"
      "各ステージの処理時間は1サイクルで、パイプラインの乱れは起きないものとする。"
      "6個の命令の実行がすべて終わるまでのサイクル数はどれか。",
      ["11サイクル"],
      {"6サイクル": "1命令分の時間だけを数え、後続の命令が終わるまでを"
                  "入れていない。",
       "12サイクル": "6＋6 とし、1番目の命令を二重に数えた誤り。",
       "36サイクル": "パイプラインを使わず、1命令ずつ順に実行した場合の "
                   "6×6。"},
      "1番目の命令が6サイクルで終わった後、残る5命令が1サイクルごとに一つずつ"
      "終わるので、6＋(6−1)＝11サイクル。",
      "PIPELINE"),

    Q("ネットワーク",
      "IPv4 で、サブネットマスクが 255.255.255.192（/26）のサブネットに"
      "割り当てられるホストアドレスの最大数はどれか。ここで、ネットワーク"
      "アドレスとブロードキャストアドレスはホストに割り当てないものとする。",
      ["62"],
      {"30": "/27（ホスト部5ビット）の場合の値。",
       "64": "ネットワークアドレスとブロードキャストアドレスを除き忘れた誤り。",
       "126": "/25（ホスト部7ビット）の場合の値。",
       "192": "マスクの最後のオクテットの値を、そのまま数とみなした誤り。",
       "254": "/24（ホスト部8ビット）の場合の値。"},
      "/26 ではホスト部が 32−26＝6 ビットなので、アドレスは 2^6＝64 通り。"
      "すべて0のネットワークアドレスと、すべて1のブロードキャストアドレスを"
      "除いて 62。"),

    Q("開発技術",
      "DFD（データフロー図）において、図の2本の平行線の記号が表すものはどれか。",
      ["データストア"],
      {"プロセス": "プロセス（処理）は円で表す。",
       "データフロー": "データフローは矢印で表す。",
       "外部実体": "外部実体（データの源泉・吸収）は長方形で表す。"},
      "DFD では、2本の平行線がデータストア（ファイルやデータベースなど、"
      "データを蓄える所）を表す。",
      "DFD_DATAST"),

    Q("ネットワーク",
      "サービスとウェルノウンポート番号の組合せのうち、正しいものをすべて選べ。",
      ["HTTP：80", "HTTPS：443", "SMTP：25", "SSH：22", "DNS：53"],
      {"POP3：25": "POP3 は 110 番。25 番はメール送信の SMTP。",
       "TELNET：22": "TELNET は 23 番。22 番は SSH。",
       "FTP（制御）：80": "FTP の制御用は 21 番（データ転送用は 20 番）。"
                       "80 番は HTTP。"},
      "HTTP は 80 番、HTTPS は 443 番、SMTP は 25 番、SSH は 22 番、"
      "DNS は 53 番を使う。"),

    Q("開発技術",
      "DFD（データフロー図）において、図の長方形の記号が表すものはどれか。",
      ["外部実体（データの源泉・吸収）"],
      {"データストア": "データストアは2本の平行線で表す。",
       "プロセス（処理）": "プロセスは円で表す。",
       "データフロー": "データフローは矢印で表す。"},
      "DFD では、長方形がシステムの外にあるデータの発生源や行き先"
      "（外部実体）を表す。",
      "DFD_LASTDATA"),

    Q("コンピュータ構成要素",
      "次の記憶装置・記憶媒体のうち、電源を切ると記憶内容が失われる"
      "（揮発性の）ものをすべて選べ。",
      ["DRAM", "SRAM", "レジスタ", "キャッシュメモリ"],
      {"フラッシュメモリ": "電気的に書き換えられる不揮発性メモリで、"
                         "USB メモリや SSD に使われる。",
       "SSD": "フラッシュメモリを使った補助記憶装置で、不揮発性である。",
       "HDD": "磁気で記録するので、電源を切っても内容は残る。",
       "マスクROM": "製造時に内容を書き込む読出し専用メモリで、不揮発性である。",
       "DVD-ROM": "光ディスクなので、電源がなくても内容は残る。"},
      "電源を切ると内容が消えるのは、電気で記憶を保つ DRAM と SRAM、"
      "フリップフロップでできたレジスタ、SRAM でできたキャッシュメモリ。"),

    Q("開発技術",
      "DFD（データフロー図）における図の円の記号について、"
      "正しい記述をすべて選べ。",
      ["データを変換・加工する処理（プロセス）を表す",
       "入力のデータフローと出力のデータフローの両方をもつ"],
      {"データを一時的または永続的に蓄える場所を表す":
           "データストア（2本の平行線）の説明。",
       "システムの外部にあるデータの発生源や行き先を表す":
           "外部実体（長方形）の説明。"},
      "DFD の円はプロセス（処理）を表す。入ってきたデータを変換して出すので、"
      "入力と出力のデータフローを両方もつ。",
      "DFD_PROCESS"),

    Q("セキュリティ",
      "JIS Q 27000 で定義される情報セキュリティの3要素（CIA）に当たるものを"
      "すべて選べ。",
      ["機密性", "完全性", "可用性"],
      {"互換性": "ほかの製品と置き換えたり共に使えたりする性質で、"
                "製品の品質特性の一つ。",
       "拡張性": "機能や規模を後から広げやすい性質で、システムの品質特性の一つ。",
       "操作性": "使いやすさにかかわる品質特性で、セキュリティの要素ではない。",
       "経済性": "費用の面からの評価で、セキュリティの要素ではない。"},
      "情報セキュリティの3要素は、機密性（許された人だけが使える）、"
      "完全性（正確で改ざんされていない）、可用性（必要なときに使える）。"),

    Q("システム構成要素",
      "図のシステム構成の名称として適切なものはどれか。",
      ["デュアルシステム"],
      {"デュプレックスシステム": "現用系と待機系を用意し、障害時に待機系へ"
                               "切り替える構成。2系統が同時に同じ処理を"
                               "するわけではない。",
       "タンデムシステム": "複数のプロセッサを直列につなぎ、機能を分担する構成。",
       "シンプレックスシステム": "装置を多重化しない、1系統だけの構成。"},
      "2系統の処理装置が同じ処理を同時に行い、クロスチェックで結果を照合する"
      "構成はデュアルシステム。片方が故障しても、もう片方で処理を続けられる。",
      "DUALSYSTEM"),

    Q("データベース",
      "データベースのトランザクションがもつべき ACID 特性に含まれるものを"
      "すべて選べ。",
      ["原子性（Atomicity）", "一貫性（Consistency）", "独立性（Isolation）",
       "耐久性（Durability）"],
      {"可用性（Availability）": "情報セキュリティの3要素の一つで、"
                                "ACID 特性ではない。",
       "機密性（Confidentiality）": "情報セキュリティの3要素の一つで、"
                                   "ACID 特性ではない。"},
      "ACID 特性は、原子性（すべて行うか全く行わないか）、一貫性（矛盾のない"
      "状態を保つ）、独立性（同時に実行しても互いに影響しない）、耐久性"
      "（確定した結果は失われない）。"),

    Q("システム構成要素",
      "図のシステム構成について、正しい記述をすべて選べ。",
      ["現用系に障害が起きると、切替装置で待機系に切り替えて処理を続ける",
       "待機系は、平常時にはバッチ処理など別の処理に使うこともできる"],
      {"平常時は2系統で同じ処理を行い、互いの結果を突き合わせる":
           "デュアルシステムの説明。デュプレックスシステムでは、平常時に"
           "処理するのは現用系だけである。",
       "切り替えの間も、処理は少しも中断しない":
           "切り替えには時間がかかり、その間は処理が止まる。待機系が別の処理を"
           "していれば、それを止める時間もかかる。"},
      "図は現用系と待機系からなるデュプレックスシステム。障害時には切替装置で"
      "待機系に切り替える。待機系は平常時、オンライン処理以外の仕事に"
      "使われることがある。",
      "DUPLEXSYSTEM"),

    Q("アルゴリズムとプログラミング",
      "次の整列アルゴリズムのうち、一般的な実装で安定な"
      "（同じキーをもつ要素の順序が整列後も保たれる）ものをすべて選べ。",
      ["バブルソート", "挿入ソート", "マージソート"],
      {"クイックソート": "基準値で分けるときに離れた要素を交換するので、"
                       "同じキーの順序が変わることがある。",
       "ヒープソート": "ヒープの根と末尾の要素を交換するので、同じキーの順序が"
                     "変わることがある。",
       "選択ソート": "最小の要素を離れた位置の要素と交換するので、同じキーの"
                   "順序が変わることがある。"},
      "安定な整列は、同じキーの要素を飛び越して動かさない。隣どうしを交換する"
      "バブルソート、前へ順に差し込む挿入ソート、併合のとき左側を先に取る"
      "マージソートは安定である。"),

    Q("システム構成要素",
      "図のシステム構成で、通信制御装置の稼働率が 0.9、中央処理装置と主記憶を"
      "合わせた部分の稼働率が 0.8、外部記憶装置の稼働率が 0.9 である。"
      "システム全体の稼働率はどれか。",
      ["0.648"],
      {"0.72": "三つのうち二つの稼働率（0.9×0.8）しか掛けていない。",
       "0.8": "最も低い稼働率だけで決まると考えた誤り。直列ではすべてを掛ける。",
       "0.998": "並列の式 1−(1−0.9)(1−0.8)(1−0.9) で求めた誤り。"},
      "図は装置を多重化しないシンプレックスシステムで、三つの部分がすべて"
      "動くときだけ稼働する直列の構成になる。0.9×0.8×0.9＝0.648。",
      "SIMPLEXSYSTEM"),

    Q("アルゴリズムとプログラミング",
      "空のスタックに対して、push 1、push 2、pop、push 3、pop、pop の順に"
      "操作を行った。pop で取り出されたデータの順序はどれか。",
      ["2、3、1"],
      {"1、2、3": "先に入れたものから出す、キューとして考えた誤り。",
       "2、1、3": "push 3 より前に 1 を取り出したことにした、操作の順序の誤り。",
       "3、2、1": "すべてを push してから pop したものとして考えた誤り。"},
      "スタックは後に入れたものから出す（後入れ先出し）。push 1、push 2 の後の "
      "pop で 2、push 3 の後の pop で 3、最後の pop で 1 が取り出される。"),

    Q("システム構成要素",
      "図のシステム構成で、中央処理装置の前後に置かれた FEP と BEP の役割"
      "として適切なものはどれか。",
      ["FEP は通信回線の制御を、BEP はデータベースへのアクセスを受け持つ"],
      {"FEP はデータベースへのアクセスを、BEP は通信回線の制御を受け持つ":
           "前と後を取り違えた誤り。FEP は通信制御装置の側に、BEP は"
           "外部記憶装置の側にある。",
       "FEP と BEP は、中央処理装置が故障したときに処理を引き継ぐ予備である":
           "予備の装置に切り替える構成と混同した誤り。FEP と BEP は平常時から"
           "働いている。",
       "FEP と BEP は、中央処理装置と同じ処理を並行して行い、負荷を分け合う":
           "同じ処理を複数の装置で分け合う負荷分散と混同した誤り。"
           "図の構成は処理を機能ごとに分担する。"},
      "図は処理を直列に分担するタンデムシステム。通信の側にある FEP"
      "（前置プロセッサ）が通信制御を、記憶装置の側にある BEP（後置"
      "プロセッサ）がデータベース処理を受け持ち、中央処理装置の負担を減らす。",
      "TANDEMSYSTEM"),

    Q("アルゴリズムとプログラミング",
      "空のキューに 1、2、3 の順にデータを入れた後、データを1個取り出した。"
      "次に 4 を入れ、データを2個取り出した。最後に取り出されたデータはどれか。",
      ["3"],
      {"1": "最初に取り出したデータを答えた誤り。",
       "2": "後に入れたものから出すスタックとして考えた誤り（3、4、2 の順に出る）。",
       "4": "最後に入れたデータが最後に出ると考えた誤り。4 はまだキューに"
            "残っている。"},
      "キューは先に入れたものから出す。1 を取り出すと 2、3 が残り、4 を入れた"
      "後の2個の取り出しで 2、3 の順に出るので、最後は 3。"),

    Q("アルゴリズムとプログラミング",
      "図の流れ図で、二重の横線で表された記号の意味として適切なものはどれか。",
      ["並列処理（複数の処理を並行して行う）"],
      {"判断": "判断はひし形で表す。",
       "ループ端": "ループ端は、角を落とした長方形を繰返しの始めと終わりに"
                 "対で置く。",
       "結合子": "結合子は小さな円で、流れ図の別の場所へのつながりを表す。",
       "定義済み処理": "定義済み処理は、左右に縦線を加えた長方形で表す。"},
      "二重の横線は並列処理の記号で、その下の A→B と X→Y の処理が並行して"
      "行われることを表す。",
      "HEIRETSU"),

    Q("基礎理論",
      "M/M/1 の待ち行列モデルで、平均サービス時間が 10 ミリ秒、窓口の利用率が "
      "0.8 のとき、平均応答時間は何ミリ秒か。",
      ["50ミリ秒"],
      {"8ミリ秒": "利用率と平均サービス時間を掛けただけ（0.8×10）の誤り。",
       "12.5ミリ秒": "平均サービス時間を利用率で割った（10÷0.8）誤り。"
                   "これは平均到着間隔である。",
       "18ミリ秒": "待ち時間を 0.8×10＝8 として、サービス時間を足した誤り。",
       "40ミリ秒": "平均待ち時間だけで、サービス時間を足していない。"},
      "利用率を ρ とすると、平均待ち時間は ρ/(1−ρ)×10＝0.8/0.2×10＝40 "
      "ミリ秒。平均応答時間は、これに平均サービス時間の 10 ミリ秒を足して "
      "50 ミリ秒。"),

    Q("アルゴリズムとプログラミング",
      "流れ図（JIS X 0121）で、図のひし形の記号が表すものはどれか。",
      ["判断"],
      {"処理": "処理は長方形で表す。",
       "端子": "端子は流れ図の始めと終わりを表し、両端の丸い形で描く。",
       "データ（入出力）": "データは平行四辺形で表す。",
       "ループ端": "ループ端は、角を落とした長方形で表す。",
       "定義済み処理": "定義済み処理は、左右に縦線を加えた長方形で表す。"},
      "流れ図のひし形は判断で、条件によって流れが分かれる所に置く。",
      "HISHIGATA"),

    Q("ネットワーク",
      "OSI 基本参照モデルの7つの層に含まれるものをすべて選べ。",
      ["物理層", "データリンク層", "セッション層", "プレゼンテーション層"],
      {"インターネット層": "TCP/IP の4階層モデルの層で、OSI のネットワーク層に"
                         "当たる。",
       "ネットワークインタフェース層": "TCP/IP の4階層モデルの層で、OSI の"
                                     "物理層とデータリンク層に当たる。"},
      "OSI 基本参照モデルの7層は、下から物理層、データリンク層、"
      "ネットワーク層、トランスポート層、セッション層、プレゼンテーション層、"
      "アプリケーション層。"),

    Q("開発技術",
      "図の流れ図について、命令網羅（すべての命令を少なくとも1回は実行する）"
      "を満たすのに必要なテストケースの最少の数はどれか。",
      ["1件"],
      {"2件": "判定の Yes と No の両方を通す、判定条件網羅（分岐網羅）に"
              "必要な数。",
       "4件": "a と b の真偽の組合せをすべて試す、複数条件網羅に必要な数。"},
      "命令は c ← 1 の一つだけ。a と b がともに真のケースを1件実行すれば、"
      "すべての命令を通る。",
      "MEIREIMOURA"),

    Q("ネットワーク",
      "次の記述のうち、正しいものをすべて選べ。"
      "正しいものがなければ、何も選ばずに OK を押す。",
      [],
      {"IPv4 アドレスの長さは 64 ビットである":
           "IPv4 アドレスは 32 ビットで、8ビットずつ四つに区切って書く。",
       "IPv6 アドレスの長さは 64 ビットである":
           "IPv6 アドレスは 128 ビット。64 ビットは、その後半の"
           "インタフェース ID によく使われる長さ。"},
      "どちらの記述も誤りなので、何も選ばずに OK を押すのが正解。"),

    Q("マネジメント",
      "図の a～c は、情報システムの運用にかかわる担当の業務を説明したもの"
      "である。a～c と担当の組合せとして適切なものはどれか。",
      ["a＝システム管理者、b＝利用部門、c＝運用管理者"],
      {"a＝運用管理者、b＝利用部門、c＝システム管理者":
           "a と c を取り違えた誤り。稼働の監視や障害からの回復という日々の"
           "運用を担うのは運用管理者で、c に当たる。",
       "a＝利用部門、b＝システム管理者、c＝運用管理者":
           "a と b を取り違えた誤り。入力するデータの正確さに責任をもつのは"
           "システムを使う利用部門で、b に当たる。",
       "a＝システム管理者、b＝運用管理者、c＝利用部門":
           "b と c を取り違えた誤り。システムの品質を保証し、障害から回復させる"
           "のは運用管理者で、c に当たる。"},
      "a はシステム全体とその資源を統括するのでシステム管理者、b は出力を業務に"
      "使い入力データに責任をもつので利用部門、c は運用の品質と稼働の監視、"
      "障害からの回復を担うので運用管理者。",
      "UNYOUKANRI"),

    Q("ストラテジ",
      "著作権法によるプログラムの保護について、正しいものはどれか。",
      ["プログラムは保護されるが、アルゴリズム（解法）は保護されない"],
      {"アルゴリズム（解法）も著作物として保護される":
           "解法は考え方（アイデア）であり、著作権法では保護されない。",
       "著作権を得るには、文化庁への登録が必要である":
           "著作権は創作した時点で自然に生じ、登録は要らない（無方式主義）。",
       "プログラム言語も著作物として保護される":
           "プログラム言語は、著作権法で保護の対象から除かれている。"},
      "著作権法はプログラムを著作物として保護するが、プログラム言語、規約"
      "（プロトコルなど）、解法（アルゴリズム）は保護の対象から除いている。"),

    Q("データベース",
      "関係データベースの正規化で、繰返し項目（繰返しグループ）を取り除いた"
      "表の形はどれか。",
      ["第1正規形"],
      {"非正規形": "繰返し項目を含んだままの、正規化する前の表。",
       "第2正規形": "第1正規形から、主キーの一部に従属する項目"
                   "（部分関数従属）を取り除いた形。",
       "第3正規形": "第2正規形から、キー以外の項目に従属する項目"
                   "（推移的関数従属）を取り除いた形。"},
      "繰返し項目を取り除き、各項目が単一の値だけをもつようにした表が"
      "第1正規形。"),

    Q("基礎理論",
      "1バイト（8ビット）で表せる符号なし2進整数の最大値（10進数）はどれか。",
      ["255"],
      {"127": "符号付き（2の補数）で表したときの最大値。",
       "128": "2^7 で、符号付きの最小値 −128 の絶対値。",
       "256": "2^8 は表せる値の個数（0～255）で、最大値ではない。",
       "511": "9ビットで表せる最大値。",
       "1023": "10ビットで表せる最大値。",
       "65535": "16ビット（2バイト）で表せる最大値。"},
      "8ビットがすべて 1 の 11111111 が最大で、2^8−1＝255。"),

    Q("セキュリティ",
      "公開鍵暗号方式を用いたディジタル署名について、正しい記述をすべて選べ。",
      ["署名は送信者の秘密鍵を用いて作成する",
       "署名の検証には送信者の公開鍵を用いる"],
      {"署名は受信者の公開鍵を用いて作成する":
           "暗号化の鍵の使い方と混同した誤り。受信者の公開鍵は、受信者だけが"
           "読めるように暗号化するときに使う。",
       "署名の検証には受信者の秘密鍵を用いる":
           "暗号文を復号するときの鍵の使い方と混同した誤り。",
       "署名の検証には送信者の秘密鍵を用いる":
           "送信者の秘密鍵は送信者本人しかもたないので、受信者は検証に使えない。",
       "署名を付けると、メッセージの内容は第三者から読めなくなる":
           "署名は内容を隠さない。内容を秘密にするには、別に暗号化する。",
       "署名があれば、改ざんされた部分を元に戻すことができる":
           "改ざんがあったことは分かるが、元の内容を取り戻すことはできない。",
       "署名には、送信者と受信者が共有する共通鍵が必要である":
           "共通鍵を使うのはメッセージ認証符号（MAC）。ディジタル署名は"
           "公開鍵暗号方式の鍵の組を使う。"},
      "ディジタル署名は、送信者が自分の秘密鍵で作り、受信者が送信者の公開鍵で"
      "検証する。秘密鍵をもつ本人しか作れないので、送信者の確認と改ざんの"
      "検知ができる。"),

    Q("基礎理論",
      "符号なし2進数を左に2ビット論理シフトすると、元の値の何倍になるか。"
      "ここで、桁あふれは起きないものとする。",
      ["4倍"],
      {"2倍": "1ビットだけシフトした場合の値。",
       "8倍": "2^3 倍で、3ビットシフトした場合の値。",
       "1/4倍": "右シフトと取り違えた誤り。右に2ビットシフトすると 1/4 倍に"
               "なる。"},
      "左に1ビットシフトするごとに値は2倍になるので、2ビットでは "
      "2×2＝4倍。"),

    Q("基礎理論",
      "次のうち、10進数の 100 と等しいものをすべて選べ。",
      ["16進数 64", "2進数 1100100", "8進数 144"],
      {"16進数 46": "100÷16＝6 余り 4 の、商と余りの桁を逆に並べた誤り。",
       "8進数 64": "16進数の表記をそのまま8進数として読んだ誤り。"
                 "8進数の 64 は10進数の 52。"},
      "100＝64＋32＋4 なので2進数で 1100100。これを下から4桁ずつ区切ると "
      "110 0100 で16進数 64、3桁ずつ区切ると 1 100 100 で8進数 144。"),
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


def sjis(text, what):
    try:
        return text.encode("cp932")
    except UnicodeEncodeError as e:
        fail("%s: %r has a character outside code page 932 (%s)"
             % (what, text, e))


def check_content():
    """What the checker cannot know: the tags, the items told apart, and
    every picture of the set asked about once."""
    pictures_dir = os.path.join(ROOT, "res", "pictures")
    pictures = sorted(name[:-len(".svg")] for name in os.listdir(pictures_dir)
                      if name.endswith(".svg"))
    asked = [q["picture"] for q in QUESTIONS if q["picture"] is not None]
    if sorted(asked) != pictures:
        fail("pictures without a question: %s; pictures asked about twice "
             "or unknown: %s"
             % (sorted(set(pictures) - set(asked)),
                sorted(p for p in set(asked)
                       if asked.count(p) > 1 or p not in pictures)))
    for number, q in enumerate(QUESTIONS, 1):
        if q["field"] not in FIELDS:
            fail("question %d: %r is no field of the syllabus"
                 % (number, q["field"]))
        items = q["correct"] + q["incorrect"]
        if len(set(items)) != len(items):
            fail("question %d: an item appears twice" % number)


def record_lines(number, q):
    """The lines of one record, its explanation after its body lines."""
    where = "question %d" % number
    counts = "%d,%d,%d" % (number, len(q["correct"]) + len(q["incorrect"]),
                           len(q["correct"]))
    if q["picture"] is None:
        header = "#%s %s" % (counts, q["field"])
    else:
        header = "$%s,%s %s" % (counts, q["picture"], q["field"])
    lines = [header, q["text"]]
    for group in (q["correct"], q["incorrect"]):
        if group:
            lines.append(",".join(group))
    lines.append("解説：" + q["why"])
    lines.extend("・「%s」：%s" % (item, q["mistakes"][item])
                 for item in q["incorrect"])
    return [sjis(line, where) for line in lines]


def write_checked(data, out, checker):
    """Write data to out only if morivane-check finds nothing in it."""
    folder = os.path.dirname(os.path.abspath(out))
    os.makedirs(folder, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=folder, prefix=".data-",
                                         suffix=".txt")
    try:
        with os.fdopen(handle, "wb") as f:
            f.write(data)
        try:
            run = subprocess.run([checker, temporary], capture_output=True)
        except OSError as e:
            fail("cannot run %s (%s); build it with: cmake --build --preset "
                 "host --target morivane-check" % (checker, e.strerror))
        # Every finding is a line of its own before the count line.
        if run.returncode != 0 or run.stderr or \
                len(run.stdout.splitlines()) != 1:
            sys.stderr.buffer.write(run.stdout + run.stderr)
            fail("morivane-check did not pass the bank (status %d); %s is "
                 "unchanged" % (run.returncode, out))
        os.replace(temporary, out)
    finally:
        if os.path.exists(temporary):
            os.remove(temporary)


def write_key(out):
    """One line a question, in Shift-JIS as the list shows the items: its
    number, its number of items and its correct items, separated by tabs."""
    lines = []
    for number, q in enumerate(QUESTIONS, 1):
        fields = [str(number), str(len(q["correct"]) + len(q["incorrect"]))]
        fields += q["correct"]
        lines.append(sjis("\t".join(fields), "the key of question %d" % number))
    with open(out + ".part", "wb") as f:
        f.write(b"\n".join(lines) + b"\n")
    os.replace(out + ".part", out)


def main():
    parser = argparse.ArgumentParser(
        description="Write Morivane's sample question bank and check it.")
    parser.add_argument("output", nargs="?",
                        default=os.path.join(ROOT, "examples", "data.txt"))
    parser.add_argument("--key",
                        default=os.path.join(ROOT, "tests", "blackbox",
                                             "sample-key.txt"),
                        help="where to write the key that the black-box "
                             "test drills the bank by")
    parser.add_argument("--checker",
                        default=os.path.join(ROOT, "build", "host",
                                             "morivane-check"))
    args = parser.parse_args()
    verify_answers()
    check_content()
    records = [record_lines(number, q)
               for number, q in enumerate(QUESTIONS, 1)]
    # An empty line between two records.
    data = b"\r\n\r\n".join(b"\r\n".join(lines) for lines in records) + b"\r\n"
    write_checked(data, args.output, args.checker)
    write_key(args.key)
    counts = {}
    for q in QUESTIONS:
        n = len(q["correct"]) + len(q["incorrect"])
        counts[n] = counts.get(n, 0) + 1
    sys.stdout.write("wrote %s: %d questions (%d with a picture), %d bytes; "
                     "questions by item count: %s\n"
                     % (args.output, len(QUESTIONS),
                        sum(q["picture"] is not None for q in QUESTIONS),
                        len(data), dict(sorted(counts.items()))))


if __name__ == "__main__":
    main()
