#!/usr/bin/env bash
# Fails when the sources hold a text in English where the user could see it: every shown text is Polish
# and passes the translator, and so is every line the program writes into its error log, the messages of
# its platform layers (database engine, downloads) among them. A string literal is suspect when it holds
# two or more common English words and no Polish letter. Left out: SQL (its keywords are capitals),
# comments, the messages of programming faults (logic_error, invalid_argument, out_of_range), and the texts
# allowed below.
set -euo pipefail
cd "$(dirname "$0")/.."
exec perl -CSD -Mutf8 -e '
use strict; use warnings;
# Texts that are not the program's own words: the configuration tool's log lines of their fixed format and
# the message of the old database engine that is recognised.
my %allowed = map { $_ => 1 } (
    "dir not exists",
    "Directory is controlled by other .NET file",
);
my %english = map { $_ => 1 } qw(the of is are was not no cannot could failed failure error file files does
    exist exists longer invalid please must be this that with from for to in on and or open opened read
    write written missing unknown found valid value);
my $status = 0;
local $/;
for my $file (@ARGV) {
    open(my $in, "<:encoding(UTF-8)", $file) or die "$file: $!";
    my $text = <$in>;
    my $statementStart = 0;
    while ($text =~ m{("(?:[^"\\\n]|\\.)*")|(//[^\n]*)|(/\*.*?\*/)|([;{}])}gs) {
        if (defined $4) { $statementStart = pos($text); next; }
        next unless defined $1;
        my $at = $-[1];
        my $literal = substr($1, 1, -1);
        next if $literal =~ /[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]/ || $allowed{$literal};
        my @words = map { lcfirst } ($literal =~ /[A-Za-z\x27]+/g);
        next if @words < 3 || (grep { $english{$_} } @words) < 2;
        my $statement = substr($text, $statementStart, $at - $statementStart);
        next if $statement =~ /throw\s+std::(logic_error|invalid_argument|out_of_range)/;
        my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
        print "$file:$line: \"$literal\"\n";
        $status = 1;
    }
}
print STDERR "^ English texts in the program: write them in Polish, through Translate\n" if $status;
exit $status;
' $(find platform core mainwindow editors reports enginecfg drovana -name '*.cpp' -o -name '*.h' | sort)
