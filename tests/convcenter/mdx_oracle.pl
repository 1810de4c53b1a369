#!/usr/bin/perl
# An independent reader of the device table's production index (Debian's libdbd-xbase-perl):
# every tag of the multiple index file is walked through its B-tree as that module reads dBASE
# IV indexes, and checked against the table as the same module reads it.
#   mdx_oracle.pl TABLE.dbf INDEX.mdx
# prints "TAGS name name ..." (sorted), then one line per tag: "OK name count", or "BAD name
# why" when the tag does not list every record once, in ascending order of its key (the field
# blank-padded to its width), records of equal keys in record order.
use strict;
use warnings;
use XBase;
use XBase::Index;

my ($dbfPath, $mdxPath) = @ARGV;
my $table = XBase->new(name => $dbfPath, ignorememo => 1) or die XBase->errstr;
my $records = $table->last_record + 1;
# The module gives field names in capitals.
my @rows = map { scalar $table->get_record_as_hash($_) } 0 .. $records - 1;

my $probe = XBase::Index->new($mdxPath) or die "index: " . XBase::Index->errstr;
my @tags = $probe->tags;
print "TAGS @tags\n";

for my $tag (@tags) {
    my $index = XBase::Index->new($mdxPath, tag => $tag) or die "tag $tag: " . XBase::Index->errstr;
    my $field = $tag;
    my $width = $table->field_length($field);
    unless (defined $width) { print "BAD $tag no field of that name\n"; next; }
    $index->prepare_select;
    my (%seen, @listed);
    my ($lastKey, $lastRec);
    my $why;
    while (my ($key, $rec) = $index->fetch) {
        if ($rec < 1 || $rec > $records) { $why = "record $rec outside the table"; last; }
        if ($seen{$rec}++) { $why = "record $rec listed twice"; last; }
        my $value = $rows[$rec - 1]{uc $field};
        $value = '' unless defined $value;
        my $expected = substr($value . (' ' x $width), 0, $width);
        if ($key ne $expected) { $why = "record $rec has key '$key', its field '$expected'"; last; }
        if (defined $lastKey && ($key lt $lastKey || ($key eq $lastKey && $rec < $lastRec))) {
            $why = "record $rec out of order after record $lastRec";
            last;
        }
        ($lastKey, $lastRec) = ($key, $rec);
        push @listed, $rec;
    }
    $why = scalar(@listed) . " of $records records listed" if !defined $why && @listed != $records;
    print defined $why ? "BAD $tag $why\n" : "OK $tag " . scalar(@listed) . "\n";
}
