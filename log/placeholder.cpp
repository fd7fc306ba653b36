namespace brokval {}
