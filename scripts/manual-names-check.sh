#!/usr/bin/env bash
# Fails when the user manual names a control the program does not have. In resources/docs/Manual.html
# <b> and <i> mark the program's own texts (buttons, menu items, tabs, boxes; a menu path is split at
# "→"); <strong> and <em> are plain emphasis. Each marked name must be a text of the program's sources,
# compared without the "&" of a shortcut key and without blanks around it.
set -euo pipefail
cd "$(dirname "$0")/.."
exec perl -CSD -Mutf8 -e '
use strict; use warnings;
sub plain { my $t = shift; $t =~ s/&(?!amp;)//g; $t =~ s/\s+/ /g; $t =~ s/^ | $//g; return $t; }
my %texts;
local $/;
for my $file (@ARGV) {
    open(my $in, "<:encoding(UTF-8)", $file) or die "$file: $!";
    my $source = <$in>;
    # Adjacent literals are one text.
    $source =~ s/"\s*\n\s*"//g;
    $texts{plain($1)} = 1 while $source =~ /"((?:[^"\\\n]|\\.)*)"/g;
}
open(my $in, "<:encoding(UTF-8)", "resources/docs/Manual.html") or die "Manual.html: $!";
my $manual = <$in>;
my $status = 0;
while ($manual =~ m{<(b|i)>(.*?)</\1>}gs) {
    for my $name (split /\s*→\s*/, $2) {
        $name = plain($name);
        $name =~ s/&amp;/&/g;
        next if $texts{$name};
        print "Manual.html: \"$name\" is no text of the program\n";
        $status = 1;
    }
}
print STDERR "^ the manual names controls by the program\x27s own texts\n" if $status;
exit $status;
' $(find core mainwindow editors reports platform/report platform/ui -name '*.cpp' -o -name '*.h' | sort)
